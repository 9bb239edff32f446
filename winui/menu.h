// Menus whose items show actions: a form's menu bar (MainMenu) with its
// drop-down menus, and pop-up menus (PopupMenu). Choosing an item executes
// its action. Item ids are unique in the process, so the WM_COMMAND a menu
// bar sends its form finds the item. The items' pictures are drawn by the
// owner window on the menu's request (HBMMENU_CALLBACK): Wine copies an
// item bitmap without its transparency and inverts it when highlighted.
#ifndef WINUI_MENU_H
#define WINUI_MENU_H

#include "winui/action.h"

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

namespace winui {

class Form;
class ImageList;

struct MenuSettings {
    // The pictures the actions' image indexes name; nullptr: no pictures.
    ImageList *images = nullptr;
};

class MenuItem : public ActionClient {
public:
    MenuItem(HMENU menu, ImageList *images, Action &action);
    ~MenuItem() override;

    int id() const { return id_; }
    // As the menu shows them.
    std::string caption() const;
    bool enabled() const;
    bool hasImage() const;
    // As the user's choice: executes the action (nothing when disabled).
    void click();

    // The item of a menu command id, or nullptr.
    static MenuItem *fromId(int id);

private:
    friend class MenuOwner;
    void actionChanged() override;
    bool showsPicture() const;
    void measurePicture(MEASUREITEMSTRUCT &mis) const;
    void drawPicture(const DRAWITEMSTRUCT &dis) const;

    HMENU menu_;
    ImageList *images_;
    int id_;
};

// The items of one menu: a drop-down of a menu bar or a pop-up menu.
class Menu {
public:
    Menu(const Menu &) = delete;
    Menu &operator=(const Menu &) = delete;
    virtual ~Menu() = default;

    MenuItem &add(Action &action);
    void addSeparator();
    HMENU handle() const { return menu_; }
    // Items and separators.
    int count() const;

protected:
    Menu() = default;
    void attach(HMENU menu, ImageList *images);
    // Items go before the menu they sit in.
    void clearItems() { items_.clear(); }

private:
    friend class MainMenu;
    HMENU menu_ = nullptr;
    ImageList *images_ = nullptr;
    std::vector<std::unique_ptr<MenuItem>> items_;
};

class MainMenu {
public:
    MainMenu() = default;
    ~MainMenu();
    MainMenu(const MainMenu &) = delete;
    MainMenu &operator=(const MainMenu &) = delete;

    // Gives the form its menu bar; the form hands the bar's commands to the
    // items.
    void create(Form &form, const MenuSettings &settings);
    // A top-level item ("&File") and its drop-down menu.
    Menu &addMenu(const std::string &caption);
    HMENU handle() const { return bar_; }

private:
    Form *form_ = nullptr;
    HMENU bar_ = nullptr;
    ImageList *images_ = nullptr;
    std::vector<std::unique_ptr<Menu>> menus_;
};

class PopupMenu : public Menu {
public:
    PopupMenu() = default;
    ~PopupMenu() override;

    void create(const MenuSettings &settings);
    // Shows the menu at pt (screen coordinates) for owner (nullptr: the main
    // form) and executes the chosen item's action. Returns whether an item
    // was chosen.
    bool popup(POINT pt, HWND owner = nullptr);
    // Shows the menu and returns the chosen item (nullptr: none) without
    // executing it, for a caller that must tidy up first.
    MenuItem *track(POINT pt, HWND owner = nullptr);
};

} // namespace winui

#endif
