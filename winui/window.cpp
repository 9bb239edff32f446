/*
 * Links each object to its HWND through a window property so that fromHwnd can find it, and keeps
 * a container's children in creation order. It gives containers two shared jobs. realign() lays
 * out the aligned children in five passes that shrink a free rectangle. containerMessage() hands
 * the notifications a child sends to its parent back to that child's own object. When handled
 * stays false the caller goes on with its own processing, as it does after WM_SIZE.
 */
#include "winui/window.h"

#include "winui/control.h"

#include <algorithm>

namespace winui {

// The object behind an HWND of the layer: our own windows and the system
// controls alike, since system classes keep GWLP_USERDATA to themselves in
// some cases (the rich edit, the tool bar).
static const char WindowProp[] = "winui.window";

// GetPropA answers null for a window without the property, so a foreign HWND gives null, and so
// does a null one.
Window *Window::fromHwnd(HWND hwnd) {
    return hwnd ? static_cast<Window *>(GetPropA(hwnd, WindowProp)) : nullptr;
}

void Window::attach(HWND hwnd) {
    hwnd_ = hwnd;
    SetPropA(hwnd, WindowProp, this);
}

void Window::detach() {
    // IsWindow skips the removal when the window is already destroyed; hwnd_ is cleared either
    // way.
    if (hwnd_ && IsWindow(hwnd_))
        RemovePropA(hwnd_, WindowProp);
    hwnd_ = nullptr;
}

HFONT Window::font() const {
    // Every window answers the stock GUI font unless a subclass overrides font().
    return static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
}

void Window::addChild(Control *child) {
    children_.push_back(child);
}

void Window::removeChild(Control *child) {
    // Erases every entry equal to child; a child not in the list leaves it unchanged.
    children_.erase(std::remove(children_.begin(), children_.end(), child), children_.end());
}

static void PlaceChild(Control *c, int left, int top, int width, int height) {
    // Negative sizes, which come from a free rectangle smaller than the children, are clamped to
    // 0.
    c->setBounds({left, top, std::max(0, width), std::max(0, height)});
}

void Window::realign() {
    // Before the window exists there is no client area to lay out, so nothing moves.
    if (!hwnd_)
        return;
    RECT client{};
    GetClientRect(hwnd_, &client);
    // r is the free rectangle: each pass places its children against one edge of r and moves that
    // edge inward, so later passes get only what is left.
    RECT r = client;
    // Hidden children are skipped, so they take no room from the others.
    auto shown = [](Control *c, Align a) { return c->align() == a && c->visible(); };
    for (Control *c : children_) {
        if (!shown(c, Align::Top))
            continue;
        // Top and Bottom children keep their own height and get the full free width; Left and
        // Right children keep their width and get the free height.
        int h = c->bounds().height;
        PlaceChild(c, r.left, r.top, r.right - r.left, h);
        r.top += h;
    }
    for (Control *c : children_) {
        if (!shown(c, Align::Bottom))
            continue;
        int h = c->bounds().height;
        PlaceChild(c, r.left, r.bottom - h, r.right - r.left, h);
        r.bottom -= h;
    }
    for (Control *c : children_) {
        if (!shown(c, Align::Left))
            continue;
        int w = c->bounds().width;
        PlaceChild(c, r.left, r.top, w, r.bottom - r.top);
        r.left += w;
    }
    for (Control *c : children_) {
        if (!shown(c, Align::Right))
            continue;
        int w = c->bounds().width;
        PlaceChild(c, r.right - w, r.top, w, r.bottom - r.top);
        r.right -= w;
    }
    // Each Client child gets the whole remaining rectangle, and None children are never moved.
    for (Control *c : children_) {
        if (shown(c, Align::Client))
            PlaceChild(c, r.left, r.top, r.right - r.left, r.bottom - r.top);
    }
}

// dynamic_cast gives null for a window object that is not a Control, and for an HWND with no
// object.
static Control *ControlOf(HWND hwnd) {
    return dynamic_cast<Control *>(Window::fromHwnd(hwnd));
}

LRESULT Window::containerMessage(UINT msg, WPARAM wp, LPARAM lp, bool &handled) {
    handled = false;
    switch (msg) {
    case WM_COMMAND:
        // Menu items and accelerators come with lp 0 and are not ours.
        if (Control *c = ControlOf(reinterpret_cast<HWND>(lp))) {
            handled = true;
            // HIWORD of wp is the notification code and LOWORD the control's id.
            c->handleCommand(HIWORD(wp), LOWORD(wp));
            return 0;
        }
        break;
    case WM_NOTIFY: {
        // hwndFrom names the child that sent the notification, and the handler's answer becomes
        // the message's result.
        NMHDR *hdr = reinterpret_cast<NMHDR *>(lp);
        if (Control *c = ControlOf(hdr->hwndFrom)) {
            handled = true;
            return c->handleNotify(hdr);
        }
        break;
    }
    case WM_DRAWITEM: {
        auto *dis = reinterpret_cast<DRAWITEMSTRUCT *>(lp);
        // For menu items hwndItem holds a menu handle rather than a window, so they are left
        // unhandled here.
        if (dis->CtlType != ODT_MENU) {
            if (Control *c = ControlOf(dis->hwndItem)) {
                handled = true;
                return c->handleDrawItem(dis) ? TRUE : FALSE;
            }
        }
        break;
    }
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
        if (Control *c = ControlOf(reinterpret_cast<HWND>(lp))) {
            // A null brush leaves handled false, so the default colours apply.
            if (HBRUSH brush = c->handleCtlColor(reinterpret_cast<HDC>(wp))) {
                handled = true;
                return reinterpret_cast<LRESULT>(brush);
            }
        }
        break;
    case WM_SIZE:
        // The window's own class still sees the message.
        realign();
        break;
    }
    return 0;
}

} // namespace winui
