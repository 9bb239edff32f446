// The application object: title, main form, message loop, nested modal
// loops with the dialog keys, calls posted from other threads, and the
// default error box for errors that escape a handler.
#ifndef WINUI_APP_H
#define WINUI_APP_H

#include <windows.h>

#include <atomic>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <string>

namespace winui {

class Form;

class Application {
public:
    // Creates the hidden window that receives posted calls and timers: the
    // first call of app() must come from the UI thread.
    Application();

    // Caption of plain boxes and of the default error box. Until set, the
    // executable's name cut before its first full stop, "Lomvardi" style.
    const std::string &title() const { return title_; }
    void setTitle(const std::string &title) { title_ = title; }

    // The form whose closing ends the message loop (until it is destroyed).
    void setMainForm(Form *form) { mainForm_ = form; }
    Form *mainForm() const { return mainForm_; }
    // Whether run() shows the main form before its loop (a program that
    // starts hidden decides itself).
    void setShowMainForm(bool show) { showMainForm_ = show; }

    // Shows the main form and runs the message loop until it is closed (or
    // WM_QUIT arrives). Returns the quit code.
    int run();
    // Nested loop for a modal form: runs until the form has a modal result
    // or WM_QUIT arrives (which is posted again for the outer loop).
    void runModal(Form &form);
    // Handles the messages waiting now and returns.
    void processMessages();
    // Begins to end the program: posted calls are dropped from now on and
    // the message loop ends.
    void terminate();
    bool terminating() const { return terminating_; }

    // Runs fn on the UI thread from its message loop (any loop, the modal
    // ones included), after the calls posted before it. Safe from any
    // thread; dropped once the program has begun to end.
    void post(std::function<void()> fn);

    // The hidden window that runs posted calls and timers.
    HWND utilityWindow() const { return utility_; }

    // The default error box: the error's text in a box with the error icon,
    // captioned with the title. The program goes on afterwards.
    void showException(const std::exception &e);
    void showException(const std::string &message);

    // Runs fn; an exception escaping it goes to the default error box.
    void guard(const std::function<void()> &fn);

private:
    static LRESULT CALLBACK UtilityProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
    // Runs the calls queued when the wake message came, in order.
    void runPosted();
    // Marks the end begun and drops the calls still waiting.
    void beginEnding();

    std::string title_;
    Form *mainForm_ = nullptr;
    bool showMainForm_ = true;
    std::atomic<bool> terminating_{false};
    HWND utility_ = nullptr;
    std::mutex postedLock_;
    std::deque<std::function<void()>> posted_;
    bool wakePosted_ = false; // a message for the queued calls is on its way
};

Application &app();

// Handles one message as every loop of the programs does: the dialog keys
// (Tab, Enter, Escape, arrows; Ctrl+Tab and Ctrl+PgDn for tab strips, see
// navigationkeys.h) for the form the message is meant for, then the usual
// translation and dispatch.
void DispatchWithDialogKeys(MSG &msg);

// "C:\x\LOMVARDI.exe" -> "Lomvardi": the file name cut before its first
// full stop, every character after the first in lower case.
std::string TitleFromExePath(const std::string &path);

} // namespace winui

#endif
