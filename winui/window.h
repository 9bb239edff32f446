// Base of every window of the layer: one object over one HWND that may hold
// child controls. Forms, panels, pages of a page control and frames are all
// containers: each reflects the notifications its children send
// (WM_COMMAND, WM_NOTIFY, WM_CTLCOLOR*, WM_DRAWITEM) back to the child's
// object, and places its aligned children when it is resized.
#ifndef WINUI_WINDOW_H
#define WINUI_WINDOW_H

#include <windows.h>

#include <vector>

namespace winui {

class Control;

// How a container places a child when it is resized, as a class-library
// form does: Top children stack down from the top and Bottom children up
// from the bottom (each in creation order), then Left and Right children
// take the height left between them, and a Client child fills the rest.
enum class Align { None, Top, Bottom, Left, Right, Client };

// Creation settings (the *Settings structs) are filled by field name; a
// field with no default of its own is written {} so that leaving it out
// draws no missing-initializer warning.
struct Bounds {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

class Window {
public:
    Window() = default;
    virtual ~Window() = default;
    Window(const Window &) = delete;
    Window &operator=(const Window &) = delete;

    HWND hwnd() const { return hwnd_; }
    // The font children take when they are created.
    virtual HFONT font() const;

    // The children in creation order (Control registers itself).
    const std::vector<Control *> &children() const { return children_; }
    void addChild(Control *child);
    void removeChild(Control *child);
    // Places the aligned children in the client area.
    void realign();

    static Window *fromHwnd(HWND hwnd);

protected:
    // Handles the messages every container handles alike: reflection of the
    // children's notifications and realignment on WM_SIZE. Sets handled when
    // the message was taken.
    LRESULT containerMessage(UINT msg, WPARAM wp, LPARAM lp, bool &handled);
    // Links the object and its HWND for fromHwnd().
    void attach(HWND hwnd);
    void detach();

    HWND hwnd_ = nullptr;

private:
    std::vector<Control *> children_;
};

} // namespace winui

#endif
