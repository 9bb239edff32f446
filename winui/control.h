// Base of the controls: one object over one child HWND. The parent form
// hands each control the notifications that its HWND sends (WM_COMMAND,
// WM_NOTIFY, WM_CTLCOLOR*), so every control handles its own.
#ifndef WINUI_CONTROL_H
#define WINUI_CONTROL_H

#include <windows.h>

namespace winui {

class Form;

// How the form places a control when it is resized: stacked along the top
// (in creation order), or filling what the top controls leave.
enum class Align { None, Top, Client };

struct Bounds {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

class Control {
public:
    Control() = default;
    virtual ~Control();
    Control(const Control &) = delete;
    Control &operator=(const Control &) = delete;

    HWND hwnd() const { return hwnd_; }
    Align align() const { return align_; }
    bool visible() const;
    void setVisible(bool visible);
    bool enabled() const;
    void setEnabled(bool enabled);
    // Current size and place in the parent's client area.
    Bounds bounds() const;
    void setBounds(const Bounds &b);

    // Notifications reflected by the parent form.
    virtual void handleCommand(WORD code, WORD id);
    virtual LRESULT handleNotify(NMHDR *hdr);
    // Colours for WM_CTLCOLOR*: a brush, or nullptr for the defaults.
    virtual HBRUSH handleCtlColor(HDC dc);

    static Control *fromHwnd(HWND hwnd);

protected:
    // Creates the child window, gives it the form's font and registers it
    // with the form for alignment.
    void createWindow(Form &parent, const char *windowClass, DWORD style, DWORD exStyle,
                      const Bounds &bounds, Align align, bool visible);

private:
    HWND hwnd_ = nullptr;
    Form *parent_ = nullptr;
    Align align_ = Align::None;
};

// Ids for child windows and tool bar buttons, unique in the process.
int NextControlId();

} // namespace winui

#endif
