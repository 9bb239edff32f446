// A top-level window with named components (its controls, as members of the
// derived form) and handler members. Modal showing goes through the seam of
// modal.h, so a test can fill a modal form and answer it.
#ifndef WINUI_FORM_H
#define WINUI_FORM_H

#include "winui/control.h"
#include "winui/window.h"

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

namespace winui {

enum class Position { Designed, OwnerFormCenter, ScreenCenter };

enum class BorderStyle {
    Sizeable, // an ordinary main window
    Dialog,   // a fixed dialog frame: no resizing, no minimise or maximise
    Single,   // a fixed frame with the minimise button
    None,     // no frame and no caption (a splash screen)
};

struct FormSettings {
    const char *className = "TForm"; // the window class, as FindWindow sees it
    std::string caption{};
    int left = 0;
    int top = 0;
    int width = 400; // outer size
    int height = 300;
    // When both are set they give the size of the client area instead.
    int clientWidth = 0;
    int clientHeight = 0;
    Position position = Position::Designed;
    Form *owner = nullptr;
    const char *icon = "MAINICON"; // icon resource; none when missing
    BorderStyle border = BorderStyle::Sizeable;
    bool resizable = true; // false: Sizeable without the sizing frame
    const char *fontName = "MS Shell Dlg 2";
    int fontPoints = 8;
    bool topMost = false;
    // A window of its own without a taskbar button (a splash screen).
    bool toolWindow = false;
    // Pixels of this colour are see-through (CLR_INVALID: none).
    COLORREF transparentColor = CLR_INVALID;
};

class Form : public Window {
public:
    Form() = default;
    ~Form() override;

    // Creates the window hidden.
    void create(const FormSettings &settings);

    HFONT font() const override;
    std::string caption() const;
    void setCaption(const std::string &caption);

    void show();
    void hide();
    bool visible() const;
    // Sets the outer size.
    void setSize(int width, int height);
    // As the user closing the window: WM_CLOSE.
    void close();
    // Shows the form modally (or hands it to the test hook) and returns its
    // modal result: IDOK, IDCANCEL, ...
    int showModal();
    int modalResult() const { return modalResult_; }
    bool isModal() const { return modal_; }
    // A non-zero result ends a modal showing.
    void setModalResult(int result) { modalResult_ = result; }

    // Gives the focus to the first control in tab order that takes it (the
    // form itself when none does).
    void focusFirstControl();

    // The controls Enter and Escape press (nullptr: the key does nothing).
    // A button made the default or cancel button registers itself here.
    void setDefaultButton(PressableControl *control) { defaultButton_ = control; }
    void setCancelButton(PressableControl *control) { cancelButton_ = control; }
    // Enter and Escape as the dialog keys give them: presses the default or
    // cancel button when there is one and it is shown and enabled.
    void pressDefault();
    void pressCancel();
    // The default-button border is on the push button that has the focus,
    // which Enter then presses, else on the default button alone (a form
    // without one shows none). Called whenever a control of the form takes
    // the focus.
    void showDefaultBorder(HWND focus);

    // OnCreate: called by doCreate() once the components exist; an error
    // escaping it goes to the default error box and creation goes on.
    std::function<void()> onCreate;
    // OnShow: each time the window becomes visible.
    std::function<void()> onShow;
    // OnCloseQuery: asked before every close (WM_CLOSE, and the log-off or
    // shut-down query of Windows); false refuses it. When the session then
    // ends (WM_ENDSESSION), the main form ends the program at once.
    std::function<bool()> onCloseQuery;

    // A handler for one window message of this form; it answers whether it
    // took the message and, if so, the result.
    using MessageHandler = std::function<bool(WPARAM wp, LPARAM lp, LRESULT &result)>;
    void addMessageHandler(UINT msg, MessageHandler handler);

protected:
    void doCreate();
    virtual LRESULT wndProc(UINT msg, WPARAM wp, LPARAM lp);

private:
    static LRESULT CALLBACK FormProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
    bool closeQuery();
    // On activation: the focus goes back to the control that had it when
    // the form was left, or else to the first control; false when no
    // control takes it.
    bool restoreFocus();

    bool modal_ = false;
    int modalResult_ = 0;
    HFONT font_ = nullptr;
    PressableControl *defaultButton_ = nullptr;
    PressableControl *cancelButton_ = nullptr;
    HWND lastFocus_ = nullptr; // the focused control when the form was left
    std::vector<std::pair<UINT, MessageHandler>> handlers_;
};

// Whether hwnd is a top-level window of a form of this layer.
Form *FormOfWindow(HWND hwnd);

} // namespace winui

#endif
