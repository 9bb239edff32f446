// A top-level window with named components (its controls, as members of the
// derived form) and handler members. Modal showing goes through the seam of
// modal.h, so a test can fill a modal form and answer it.
#ifndef WINUI_FORM_H
#define WINUI_FORM_H

#include "control.h"

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

namespace winui {

enum class Position { Designed, OwnerFormCenter, ScreenCenter };

struct FormSettings {
    const char *className = "TForm"; // the window class, as FindWindow sees it
    std::string caption;
    int left = 0;
    int top = 0;
    int width = 400; // outer size
    int height = 300;
    Position position = Position::Designed;
    Form *owner = nullptr;
    const char *icon = "MAINICON"; // icon resource; none when missing
    bool resizable = true;
};

class Form {
public:
    Form() = default;
    virtual ~Form();
    Form(const Form &) = delete;
    Form &operator=(const Form &) = delete;

    // Creates the window hidden.
    void create(const FormSettings &settings);

    HWND hwnd() const { return hwnd_; }
    HFONT font() const;
    std::string caption() const;

    void show();
    void hide();
    // As the user closing the window: WM_CLOSE.
    void close();
    // Shows the form modally (or hands it to the test hook) and returns its
    // modal result: IDOK, IDCANCEL, ...
    int showModal();
    int modalResult() const { return modalResult_; }
    // A non-zero result ends a modal showing.
    void setModalResult(int result) { modalResult_ = result; }

    // OnCreate: called by doCreate() once the components exist; an error
    // escaping it goes to the default error box and creation goes on.
    std::function<void()> onCreate;

    // Alignment of the child controls (Control registers itself).
    void addControl(Control *control);
    void removeControl(Control *control);
    void realign();

protected:
    void doCreate();
    virtual LRESULT wndProc(UINT msg, WPARAM wp, LPARAM lp);

private:
    static void registerClass(const char *className, const char *icon);
    static LRESULT CALLBACK FormProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);

    HWND hwnd_ = nullptr;
    bool modal_ = false;
    int modalResult_ = 0;
    std::vector<Control *> controls_;
};

} // namespace winui

#endif
