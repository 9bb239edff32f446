// The notification-area icon of a program that can live there: minimize()
// hides the form (off the task bar, only the icon remains), restore() shows
// it again, a left double-click on the icon restores, releasing the right
// button over it opens its pop-up menu, and the form's own minimise button
// minimises to the icon. The icon comes back when the shell's task bar is
// recreated ("TaskbarCreated") and goes with the object.
#ifndef WINUI_TRAYICON_H
#define WINUI_TRAYICON_H

#include <windows.h>

#include <memory>

namespace winui {

class Form;
class ImageList;
class PopupMenu;

struct TrayIconSettings {
    // The icon: a picture of an image list, or else an icon resource.
    ImageList *icons = nullptr;
    int iconIndex = 0;
    const char *iconResource = "MAINICON";
    PopupMenu *popupMenu = nullptr;
    // The program decides whether the form shows at start-up: the
    // application's run() does not show it.
    bool hideOnStartup = false;
};

class TrayIcon {
public:
    TrayIcon() = default;
    ~TrayIcon();
    TrayIcon(const TrayIcon &) = delete;
    TrayIcon &operator=(const TrayIcon &) = delete;

    // Adds the icon for form, whose minimising it takes over.
    void create(Form &form, const TrayIconSettings &settings);
    void add();
    void remove();

    // The form goes away from the screen and the task bar; the icon stays.
    void minimize();
    // Shows the form (its first showing, if it was never shown), restores
    // it if minimised and brings it to the front.
    void restore();

    // The hidden window the icon's mouse messages come to, and its message.
    HWND hwnd() const { return hwnd_; }
    UINT id() const { return 1; }
    static const UINT CallbackMessage = WM_APP + 1;

private:
    static LRESULT CALLBACK TrayProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
    LRESULT trayMessage(UINT msg, WPARAM wp, LPARAM lp);
    bool notify(DWORD message);
    void openMenu();
    // While a modal window keeps the form disabled: brings that window to
    // the front and answers true.
    bool showModalWindow();

    Form *form_ = nullptr;
    PopupMenu *menu_ = nullptr;
    HWND hwnd_ = nullptr;
    HICON icon_ = nullptr;
    bool ownIcon_ = false;
    bool added_ = false;
    // The form's message handlers reach the icon through this: cleared when
    // the icon goes before its form.
    std::shared_ptr<TrayIcon *> self_;
};

} // namespace winui

#endif
