#include "app.h"

#include "form.h"
#include "modal.h"
#include "msgbox.h"

#include <windows.h>

namespace winui {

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

static std::string ExePath() {
    char buf[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, buf, MAX_PATH);
    return buf;
}

Application::Application() : title_(TitleFromExePath(ExePath())) {}

Application &app() {
    static Application application;
    return application;
}

static void DispatchOne(MSG &msg) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
}

int Application::run() {
    if (mainForm_)
        mainForm_->show();
    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0) > 0)
        DispatchOne(msg);
    return static_cast<int>(msg.wParam);
}

void Application::runModal(Form &form) {
    MSG msg;
    while (form.modalResult() == 0 && form.hwnd()) {
        BOOL got = GetMessageA(&msg, nullptr, 0, 0);
        if (got == 0) {
            PostQuitMessage(static_cast<int>(msg.wParam));
            return;
        }
        if (got < 0)
            return;
        DispatchOne(msg);
    }
}

void Application::processMessages() {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(msg.wParam));
            return;
        }
        DispatchOne(msg);
    }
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
