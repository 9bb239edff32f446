#include "winui/app.h"

#include "winui/focus.h"
#include "winui/form.h"
#include "winui/modal.h"
#include "winui/msgbox.h"
#include "winui/navigationkeys.h"
#include "winui/system.h"
#include "winui/timer.h"
#include "winui/windowclass.h"

#include <commctrl.h>

namespace winui {

// The utility window's message that runs the posted calls.
static const UINT PostedCallMessage = WM_APP + 1;

std::string TitleFromExePath(const std::string &path) {
    size_t slash = path.find_last_of("\\/:");
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    size_t dot = name.find('.');
    if (dot != std::string::npos)
        name.erase(dot);
    if (name.size() > 1)
        CharLowerBuffA(&name[1], static_cast<DWORD>(name.size() - 1));
    return name;
}

Application::Application() : title_(TitleFromExePath(ProgramPath())) {
    INITCOMMONCONTROLSEX icc{sizeof icc, ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&icc);
    HINSTANCE inst = GetModuleHandleA(nullptr);
    WindowClassSettings c;
    c.name = "TApplicationUtility";
    c.proc = UtilityProc;
    RegisterWindowClass(c);
    // Message-only: never shown, never enumerated, but dispatched by every
    // message loop of the thread, the system's modal loops included.
    utility_ = CreateWindowExA(0, c.name, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, inst, nullptr);
}

Application &app() {
    static Application application;
    return application;
}

void DispatchWithDialogKeys(MSG &msg) {
    if (msg.message >= WM_KEYFIRST && msg.message <= WM_KEYLAST && msg.hwnd) {
        HWND root = GetAncestor(msg.hwnd, GA_ROOT);
        Form *form = root ? FormOfWindow(root) : nullptr;
        // No key reaches a control hidden on a shown form: it is dropped,
        // and the focus goes where the user can see it.
        if (form && msg.hwnd != root && IsWindowVisible(root) && !IsWindowVisible(msg.hwnd)) {
            if (HoldsFocus(msg.hwnd))
                form->focusFirstControl();
            return;
        }
        if (form && HandleNavigationKey(root, msg))
            return;
        if (form && IsDialogMessageA(root, &msg))
            return;
    }
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
}

int Application::run() {
    terminating_ = false;
    if (mainForm_ && showMainForm_)
        mainForm_->show();
    MSG msg{};
    // Ends at WM_QUIT, which terminate() posts.
    while (GetMessageA(&msg, nullptr, 0, 0) > 0)
        DispatchWithDialogKeys(msg);
    beginEnding();
    return msg.message == WM_QUIT ? static_cast<int>(msg.wParam) : 0;
}

void Application::runModal(Form &form) {
    MSG msg;
    while (form.modalResult() == 0 && form.hwnd() && !terminating_) {
        BOOL got = GetMessageA(&msg, nullptr, 0, 0);
        if (got == 0) {
            PostQuitMessage(static_cast<int>(msg.wParam));
            return;
        }
        if (got < 0)
            return;
        DispatchWithDialogKeys(msg);
    }
}

void Application::processMessages() {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(msg.wParam));
            return;
        }
        DispatchWithDialogKeys(msg);
    }
}

void Application::beginEnding() {
    std::lock_guard<std::mutex> lock(postedLock_);
    terminating_ = true;
    posted_.clear();
}

void Application::terminate() {
    if (terminating_)
        return;
    beginEnding();
    PostQuitMessage(0);
}

void Application::post(std::function<void()> fn) {
    bool wake;
    {
        std::lock_guard<std::mutex> lock(postedLock_);
        if (terminating_)
            return;
        posted_.push_back(std::move(fn));
        wake = !wakePosted_;
        wakePosted_ = true;
    }
    // One message wakes whichever loop runs for all the calls queued until
    // it is handled: a message costs a loop far more than a call (under
    // Wine about half a millisecond), and a thread's message queue is
    // limited, while a reader thread may post thousands of calls at once.
    if (wake && !PostMessageA(utility_, PostedCallMessage, 0, 0)) {
        std::lock_guard<std::mutex> lock(postedLock_);
        wakePosted_ = false;
    }
}

void Application::runPosted() {
    size_t count;
    {
        std::lock_guard<std::mutex> lock(postedLock_);
        wakePosted_ = false; // calls posted from now on post a new message
        count = posted_.size();
    }
    // The calls waiting now, oldest first. One that runs a nested loop
    // leaves the rest in the queue, where that loop takes them in order.
    for (size_t i = 0; i < count; ++i) {
        std::function<void()> fn;
        {
            std::lock_guard<std::mutex> lock(postedLock_);
            if (terminating_ || posted_.empty())
                return;
            fn = std::move(posted_.front());
            posted_.pop_front();
        }
        guard(fn);
    }
}

LRESULT CALLBACK Application::UtilityProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == PostedCallMessage) {
        app().runPosted();
        return 0;
    }
    if (msg == WM_TIMER) {
        Timer::fire(wp);
        return 0;
    }
    return DefWindowProcA(hwnd, msg, wp, lp);
}

void Application::showException(const std::exception &e) {
    showException(std::string(e.what()));
}

void Application::showException(const std::string &message) {
    ModalRequest req;
    req.caption = title_;
    req.text = message;
    req.icon = BoxIcon::Error;
    req.buttons = BoxButtons::Ok;
    ShowBox(req);
}

void Application::guard(const std::function<void()> &fn) {
    try {
        fn();
    } catch (const std::exception &e) {
        showException(e);
    } catch (...) {
        showException(std::string());
    }
}

} // namespace winui
