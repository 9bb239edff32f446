// The application object: title, main form, message loop, nested modal
// loops and the default error box for errors that escape a handler.
#ifndef WINUI_APP_H
#define WINUI_APP_H

#include <exception>
#include <functional>
#include <string>

namespace winui {

class Form;

class Application {
public:
    Application();

    // Caption of plain boxes and of the default error box. Until set, the
    // executable's name cut before its first full stop, "Lomvardi" style.
    const std::string &title() const { return title_; }
    void setTitle(const std::string &title) { title_ = title; }

    // The form whose closing ends the message loop.
    void setMainForm(Form *form) { mainForm_ = form; }
    Form *mainForm() const { return mainForm_; }

    // Shows the main form and runs the message loop until it is closed (or
    // WM_QUIT arrives). Returns the quit code.
    int run();
    // Nested loop for a modal form: runs until the form has a modal result
    // or WM_QUIT arrives (which is posted again for the outer loop).
    void runModal(Form &form);
    // Handles the messages waiting now and returns.
    void processMessages();

    // The default error box: the error's text in a box with the error icon,
    // captioned with the title. The program goes on afterwards.
    void showException(const std::exception &e);
    void showException(const std::string &message);

    // Runs fn; an exception escaping it goes to the default error box.
    void guard(const std::function<void()> &fn);

private:
    std::string title_;
    Form *mainForm_ = nullptr;
};

Application &app();

// "C:\x\LOMVARDI.exe" -> "Lomvardi": the file name cut before its first
// full stop, every character after the first in lower case.
std::string TitleFromExePath(const std::string &path);

} // namespace winui

#endif
