// Base of the controls: one object over one child HWND inside a container
// (a form, panel, page or frame). The container hands each control the
// notifications its HWND sends, so every control handles its own. Every
// control's window is subclassed, so that a form can filter its keys.
#ifndef WINUI_CONTROL_H
#define WINUI_CONTROL_H

#include "winui/window.h"

#include <functional>

namespace winui {

class Form;

// Keys a control refuses as the user types.
enum class KeyFilter {
    None,
    DigitsOnly, // digits and backspace; every other character is dropped
    NoReturn,   // Enter is swallowed: it neither types nor presses a button
};

class Control : public Window {
public:
    ~Control() override;

    Window *parent() const { return parent_; }
    // The form the control sits on, through any panels and pages.
    Form *form() const;
    Align align() const { return align_; }
    bool visible() const;
    void setVisible(bool visible);
    bool enabled() const;
    void setEnabled(bool enabled);
    // Current size and place in the parent's client area.
    Bounds bounds() const;
    void setBounds(const Bounds &b);
    // Smallest size the parent's alignment may give it (0: none).
    void setMinSize(int width, int height);
    void setFocus();
    bool focused() const;
    HFONT font() const override;

    void setKeyFilter(KeyFilter filter) { keyFilter_ = filter; }
    // A typed character (WM_CHAR); setting key to 0 drops it.
    std::function<void(char &key)> onKeyPress;

    // Notifications reflected by the parent container.
    virtual void handleCommand(WORD code, WORD id);
    virtual LRESULT handleNotify(NMHDR *hdr);
    // Colours for WM_CTLCOLOR*: a brush, or nullptr for the defaults.
    virtual HBRUSH handleCtlColor(HDC dc);
    virtual bool handleDrawItem(DRAWITEMSTRUCT *dis);

    static Control *fromHwnd(HWND hwnd);

protected:
    // Creates the child window, gives it the parent's font and registers it
    // with the parent for alignment.
    void createWindow(Window &parent, const char *windowClass, DWORD style, DWORD exStyle,
                      const Bounds &bounds, Align align, bool visible);
    // The control's own messages, before the window class sees them. Set
    // handled to keep a message from the class.
    virtual LRESULT controlMessage(UINT msg, WPARAM wp, LPARAM lp, bool &handled);
    // Calls the window class's own procedure.
    LRESULT defaultMessage(UINT msg, WPARAM wp, LPARAM lp);

private:
    static LRESULT CALLBACK SubclassProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp,
                                         UINT_PTR id, DWORD_PTR data);

    Window *parent_ = nullptr;
    Align align_ = Align::None;
    int minWidth_ = 0;
    int minHeight_ = 0;
    KeyFilter keyFilter_ = KeyFilter::None;
};

// A control that Enter or Escape can press for its form (a push button):
// the form holds it as its default or cancel control and clicks it.
class PressableControl : public Control {
public:
    // Runs the click as the user's would; nothing when the control is
    // disabled.
    virtual void click() = 0;
};

// Ids for child windows and tool bar buttons, unique in the process (and
// never IDOK or IDCANCEL, which the dialog keys send).
int NextControlId();

} // namespace winui

#endif
