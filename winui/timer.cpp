/*
 * Each Timer registers itself under a numbered id in one shared map. arm sets or kills a system
 * timer of that id on the application's utility window. fire maps the window's WM_TIMER id back to
 * its Timer and calls the handler.
 */
#include "winui/timer.h"

#include "winui/app.h"

#include <map>

namespace winui {

static std::map<UINT_PTR, Timer *> &Timers() {
    static std::map<UINT_PTR, Timer *> timers;
    return timers;
}

Timer::Timer() {
    // Ids start at 1 and only grow, so no two live timers share one.
    static UINT_PTR next = 1;
    id_ = next++;
    Timers()[id_] = this;
}

Timer::~Timer() {
    setEnabled(false);
    Timers().erase(id_);
}

void Timer::arm() {
    // Killing first restarts the count on every change. An interval of 0 leaves the timer stopped
    // even while enabled.
    KillTimer(app().utilityWindow(), id_);
    if (enabled_ && interval_ > 0)
        SetTimer(app().utilityWindow(), id_, interval_, nullptr);
}

void Timer::setInterval(unsigned ms) {
    interval_ = ms;
    arm();
}

void Timer::setEnabled(bool enabled) {
    if (enabled == enabled_)
        return;
    enabled_ = enabled;
    arm();
}

void Timer::fire(WPARAM id) {
    auto it = Timers().find(id);
    // A WM_TIMER may already be queued for a timer that has since been deleted or disabled; it is
    // ignored.
    if (it == Timers().end() || !it->second->enabled_)
        return;
    // A copy: the handler may free the timer's owner, and the timer with it.
    std::function<void()> handler = it->second->onTimer;
    if (handler)
        app().guard(handler);
}

} // namespace winui
