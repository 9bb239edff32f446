// Timer: calls onTimer every interval while enabled, from whichever message
// loop of the UI thread runs (modal boxes and forms included). The handler
// may free the timer (a splash screen that closes itself).
#ifndef WINUI_TIMER_H
#define WINUI_TIMER_H

#include <windows.h>

#include <functional>

namespace winui {

class Timer {
public:
    Timer();
    ~Timer();
    Timer(const Timer &) = delete;
    Timer &operator=(const Timer &) = delete;

    unsigned interval() const { return interval_; }
    // Restarts the count when the timer runs.
    void setInterval(unsigned ms);
    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);

    std::function<void()> onTimer;

    // The application's utility window hands its WM_TIMER here.
    static void fire(WPARAM id);

private:
    void arm();

    UINT_PTR id_;
    unsigned interval_ = 1000;
    bool enabled_ = false;
};

} // namespace winui

#endif
