/*
 * Builds Win32 menus whose items mirror actions, and routes the menus' messages back to those
 * items. Each MenuItem takes a control id and registers itself in a static id-to-item map for its
 * lifetime, so a command id, a WM_MEASUREITEM or a WM_DRAWITEM finds its item through fromId.
 * MainMenu installs handlers for those three messages on its form. PopupMenu instead subclasses
 * the owner window only for the span of TrackPopupMenu, then maps the returned id to an item.
 * Items take caption, state and picture from their action in actionChanged, and the owner draws
 * pictures on request through HBMMENU_CALLBACK.
 */
#include "winui/menu.h"

#include "winui/app.h"
#include "winui/control.h"
#include "winui/form.h"
#include "winui/imagelist.h"
#include "winui/modal.h"

#include <commctrl.h>

#include <map>

namespace winui {

// The map is a function-local static, so it is built on first use whatever order static objects
// start in.
static std::map<int, MenuItem *> &Items() {
    static std::map<int, MenuItem *> items;
    return items;
}

MenuItem::MenuItem(HMENU menu, ImageList *images, Action &action)
    : menu_(menu), images_(images), id_(NextControlId()) {
    Items()[id_] = this;
    MENUITEMINFOA mii{};
    mii.cbSize = sizeof mii;
    mii.fMask = MIIM_ID | MIIM_STRING;
    mii.wID = static_cast<UINT>(id_);
    mii.dwTypeData = const_cast<char *>("");
    // Inserted at the end with only an id and an empty string; caption, state and picture are set
    // only by actionChanged.
    InsertMenuItemA(menu_, GetMenuItemCount(menu_), TRUE, &mii);
    bindAction(&action);
}

MenuItem::~MenuItem() {
    // Erasing the id keeps fromId from returning a destroyed item; the Win32 menu entry itself is
    // not removed here.
    Items().erase(id_);
}

MenuItem *MenuItem::fromId(int id) {
    auto it = Items().find(id);
    return it == Items().end() ? nullptr : it->second;
}

bool MenuItem::showsPicture() const {
    const Action *a = action();
    // A picture needs an image list, an action and an index from 0 to count minus 1; a negative or
    // too-large index shows none.
    return images_ && a && a->imageIndex() >= 0 && a->imageIndex() < images_->count();
}

void MenuItem::actionChanged() {
    const Action *a = action();
    std::string text = a->caption();
    MENUITEMINFOA mii{};
    mii.cbSize = sizeof mii;
    mii.fMask = MIIM_STRING | MIIM_STATE | MIIM_BITMAP;
    mii.dwTypeData = &text[0];
    mii.fState = a->enabled() ? MFS_ENABLED : MFS_GRAYED;
    // HBMMENU_CALLBACK makes the menu ask its owner for WM_MEASUREITEM and WM_DRAWITEM; nullptr
    // removes a picture the item had.
    mii.hbmpItem = showsPicture() ? HBMMENU_CALLBACK : nullptr;
    // FALSE: the item is found by its command id, not by its position.
    SetMenuItemInfoA(menu_, static_cast<UINT>(id_), FALSE, &mii);
}

void MenuItem::measurePicture(MEASUREITEMSTRUCT &mis) const {
    mis.itemWidth = static_cast<UINT>(images_->width());
    mis.itemHeight = static_cast<UINT>(images_->height());
}

void MenuItem::drawPicture(const DRAWITEMSTRUCT &dis) const {
    if (!showsPicture())
        return;
    int index = action()->imageIndex();
    int x = dis.rcItem.left;
    // Centres the image vertically: a 20-pixel row and a 16-pixel image give y = top + 2.
    int y = dis.rcItem.top + (dis.rcItem.bottom - dis.rcItem.top - images_->height()) / 2;
    if (enabled()) {
        ImageList_Draw(images_->handle(), index, dis.hDC, x, y, ILD_TRANSPARENT);
        return;
    }
    // DrawStateA greys only an icon, so a disabled item draws one taken from the list and destroys
    // it afterwards.
    HICON icon = images_->icon(index);
    DrawStateA(dis.hDC, nullptr, nullptr, reinterpret_cast<LPARAM>(icon), 0, x, y, 0, 0,
               DST_ICON | DSS_DISABLED);
    DestroyIcon(icon);
}

std::string MenuItem::caption() const {
    // A caption longer than 255 characters comes back cut.
    char buf[256] = {};
    GetMenuStringA(menu_, static_cast<UINT>(id_), buf, sizeof buf, MF_BYCOMMAND);
    return buf;
}

bool MenuItem::enabled() const {
    UINT state = GetMenuState(menu_, static_cast<UINT>(id_), MF_BYCOMMAND);
    // GetMenuState returns -1 when the id is not in the menu, which counts as disabled.
    return state != static_cast<UINT>(-1) && !(state & (MF_DISABLED | MF_GRAYED));
}

bool MenuItem::hasImage() const {
    MENUITEMINFOA mii{};
    mii.cbSize = sizeof mii;
    mii.fMask = MIIM_BITMAP;
    // True for any bitmap, the callback marker included.
    return GetMenuItemInfoA(menu_, static_cast<UINT>(id_), FALSE, &mii) && mii.hbmpItem;
}

void MenuItem::click() {
    if (Action *a = action())
        a->execute();
}

void Menu::attach(HMENU menu, ImageList *images) {
    menu_ = menu;
    images_ = images;
}

MenuItem &Menu::add(Action &action) {
    items_.push_back(std::make_unique<MenuItem>(menu_, images_, action));
    return *items_.back();
}

void Menu::addSeparator() {
    // A separator has id 0 and no MenuItem behind it.
    AppendMenuA(menu_, MF_SEPARATOR, 0, nullptr);
}

int Menu::count() const {
    return GetMenuItemCount(menu_);
}

// What a menu sends its owner window: the bar's commands (WM_COMMAND with
// code 0 and no control), and the measuring and drawing of the items'
// pictures.
class MenuOwner {
public:
    static bool message(UINT msg, WPARAM wp, LPARAM lp, LRESULT &result) {
        switch (msg) {
        case WM_COMMAND:
            // Only a command with code 0 and no control window is a menu's; an unknown id falls
            // through to the form's other handlers.
            if (lp == 0 && HIWORD(wp) == 0) {
                if (MenuItem *item = MenuItem::fromId(LOWORD(wp))) {
                    item->click();
                    result = 0;
                    return true;
                }
            }
            break;
        case WM_MEASUREITEM: {
            auto *mis = reinterpret_cast<MEASUREITEMSTRUCT *>(lp);
            // Owner-drawn controls send these messages too, so CtlType picks menu entries before
            // itemID is read as a command id.
            MenuItem *item = mis->CtlType == ODT_MENU ? MenuItem::fromId(mis->itemID) : nullptr;
            if (item && item->showsPicture()) {
                item->measurePicture(*mis);
                result = TRUE;
                return true;
            }
            break;
        }
        case WM_DRAWITEM: {
            auto *dis = reinterpret_cast<DRAWITEMSTRUCT *>(lp);
            MenuItem *item = dis->CtlType == ODT_MENU ? MenuItem::fromId(dis->itemID) : nullptr;
            // Drawing is claimed for any known item; drawPicture itself draws nothing without a
            // picture.
            if (item) {
                item->drawPicture(*dis);
                result = TRUE;
                return true;
            }
            break;
        }
        }
        return false;
    }

    // A pop-up menu's owner takes the picture requests while the menu is up.
    static LRESULT CALLBACK PopupOwnerProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR,
                                           DWORD_PTR) {
        LRESULT result = 0;
        if ((msg == WM_MEASUREITEM || msg == WM_DRAWITEM) && message(msg, wp, lp, result))
            return result;
        // Every other message goes on to the owner's own procedure.
        return DefSubclassProc(hwnd, msg, wp, lp);
    }
};

MainMenu::~MainMenu() {
    // Destroying the bar below also destroys the drop-down menus appended to it, so their items
    // and registry entries go first.
    menus_.clear();
    // The bar is detached only while the form still shows it, so the form keeps no destroyed menu
    // handle.
    if (form_ && form_->hwnd() && GetMenu(form_->hwnd()) == bar_)
        SetMenu(form_->hwnd(), nullptr);
    if (bar_ && IsMenu(bar_))
        DestroyMenu(bar_);
}

void MainMenu::create(Form &form, const MenuSettings &settings) {
    form_ = &form;
    images_ = settings.images;
    bar_ = CreateMenu();
    SetMenu(form.hwnd(), bar_);
    for (UINT msg : {WM_COMMAND, WM_MEASUREITEM, WM_DRAWITEM}) {
        // Each handler captures its message, since the handler is given only wp and lp.
        form.addMessageHandler(msg, [msg](WPARAM wp, LPARAM lp, LRESULT &result) {
            return MenuOwner::message(msg, wp, lp, result);
        });
    }
}

Menu &MainMenu::addMenu(const std::string &caption) {
    std::unique_ptr<Menu> menu(new Menu);
    menu->attach(CreatePopupMenu(), images_);
    AppendMenuA(bar_, MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(menu->handle()),
                caption.c_str());
    menus_.push_back(std::move(menu));
    // A menu bar changed after the form is shown is redrawn only by DrawMenuBar.
    if (form_)
        DrawMenuBar(form_->hwnd());
    return *menus_.back();
}

PopupMenu::~PopupMenu() {
    HMENU menu = handle();
    clearItems();
    if (menu && IsMenu(menu))
        DestroyMenu(menu);
}

void PopupMenu::create(const MenuSettings &settings) {
    attach(CreatePopupMenu(), settings.images);
}

MenuItem *PopupMenu::track(POINT pt, HWND owner) {
    if (!owner)
        owner = app().mainForm() ? app().mainForm()->hwnd() : app().utilityWindow();
    // One menu at a time is up in a thread, so the owner is free again
    // afterwards.
    SetWindowSubclass(owner, MenuOwner::PopupOwnerProc, 0, 0);
    ModalWindowOpen open;
    // TPM_RETURNCMD returns the chosen id, 0 when dismissed, instead of posting WM_COMMAND, so the
    // owner never sees the command.
    int id =
        TrackPopupMenu(handle(), TPM_RETURNCMD | TPM_RIGHTBUTTON, pt.x, pt.y, 0, owner, nullptr);
    RemoveWindowSubclass(owner, MenuOwner::PopupOwnerProc, 0);
    return MenuItem::fromId(id);
}

bool PopupMenu::popup(POINT pt, HWND owner) {
    MenuItem *item = track(pt, owner);
    if (!item)
        return false;
    // The click comes after the subclass and the modal count are gone, so the action runs outside
    // the menu's loop.
    item->click();
    return true;
}

} // namespace winui
