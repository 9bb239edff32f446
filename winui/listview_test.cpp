// The list view through the user's mouse on its rows and its header, and
// its rows through the program's handles.
#include "testsupport/test_input.h"
#include "winui/form.h"
#include "winui/imagelist.h"
#include "winui/listview.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <commctrl.h>

#include <string>
#include <vector>

namespace {

using winui::ListColumn;
using winui::ListItem;

// A form filled by a list view: a hidden column between two shown ones,
// one that takes the width left, and a hidden last column.
struct ListForm : winui::Form {
    // Five columns with widths 100, 0, Fill, 80 and 0, so the three fixed widths add up to 180 and
    // "Schedule" gets the client width less 180, as FillColumnTakesTheWidthTheOthersLeave checks.
    ListForm() {
        winui::FormSettings s;
        s.className = "TfrmListTest";
        s.caption = "List";
        s.clientWidth = 500;
        s.clientHeight = 200;
        create(s);
        images.create(19, 19);
        HDC screen = GetDC(nullptr);
        // The bitmap is two 19-pixel widths wide for a list of 19-by-19 images, so the list should
        // get two pictures and image index 1, set in the row test, has one to show.
        HBITMAP two = CreateCompatibleBitmap(screen, 38, 19);
        ReleaseDC(nullptr, screen);
        images.addBitmap(two, RGB(255, 0, 255));
        DeleteObject(two);
        winui::ListViewSettings ls;
        ls.align = winui::Align::Client;
        // The order puts the hidden "ID" right of "Name", so both dividers meet at x 100;
        // HiddenColumnsStayAtMostOnePixelWide depends on that.
        ls.columns = {{"Name", 100},
                      {"ID", 0},
                      {"Schedule", ListColumn::Fill},
                      {"Creator", 80},
                      {"ScheName", 0}};
        ls.smallImages = &images;
        ls.largeImages = &images;
        list.create(*this, ls);
        doCreate();
    }
    winui::ImageList images;
    winui::ListView list;
};

// LVM_GETHEADER returns the handle of the list's header bar, which the drag, click and style
// checks talk to directly.
HWND Header(const winui::ListView &list) {
    return reinterpret_cast<HWND>(SendMessageA(list.hwnd(), LVM_GETHEADER, 0, 0));
}

// A client rectangle always starts at 0, 0, so its right edge is the width.
int ClientWidth(HWND hwnd) {
    RECT r{};
    GetClientRect(hwnd, &r);
    return r.right;
}

// The user's drag of the header from x to x + dx, as the mouse sends it.
void DragHeader(HWND header, int x, int dx) {
    // Posted rather than sent, the four messages queue in order and processMessages delivers them
    // as one press, move and release before the checks run; y 5 lies inside the header bar.
    PostMessageA(header, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, 5));
    PostMessageA(header, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x + dx / 2, 5));
    PostMessageA(header, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x + dx, 5));
    PostMessageA(header, WM_LBUTTONUP, 0, MAKELPARAM(x + dx, 5));
    winui::app().processMessages();
}

void DoubleClickHeader(HWND header, int x) {
    // Down, up, double-click, up is the order a window gets for a double click, so the header
    // handles it as the user's.
    PostMessageA(header, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, 5));
    PostMessageA(header, WM_LBUTTONUP, 0, MAKELPARAM(x, 5));
    PostMessageA(header, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(x, 5));
    PostMessageA(header, WM_LBUTTONUP, 0, MAKELPARAM(x, 5));
    winui::app().processMessages();
}

POINT RowCentre(const winui::ListView &list, int row) {
    RECT r{};
    // LVM_GETITEMRECT reads which part to measure from left; LVIR_LABEL gives the caption's area,
    // in the list's client coordinates.
    r.left = LVIR_LABEL;
    SendMessageA(list.hwnd(), LVM_GETITEMRECT, static_cast<WPARAM>(row),
                 reinterpret_cast<LPARAM>(&r));
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

TEST(ListView, RowsKeepTheirTextsImagesAndDataWhileOthersGo) {
    ListForm f;
    int dataA = 1, dataC = 3;
    // Three rows at indexes 0, 1 and 2; every row starts with image 0.
    ListItem a = f.list.add("alpha");
    ListItem b = f.list.add("beta");
    ListItem c = f.list.add("gamma");
    EXPECT_EQ(c.imageIndex(), 0);
    a.setSubItem(0, "id-a");
    a.setSubItem(3, "job-a");
    a.setData(&dataA);
    c.setData(&dataC);
    c.setImageIndex(1);
    std::string longText(1500, 'x');
    c.setSubItem(1, longText);
    // b points at the same int as a, so removing b must leave a's pointer in place; the data is
    // held per row, not per pointer.
    b.setData(&dataA);

    // c still holds the index 2 where it was last seen, yet must be found at 1 once b is gone.
    f.list.remove(b);
    EXPECT_FALSE(b.valid());
    EXPECT_EQ(b.index(), -1);
    EXPECT_THROW(b.caption(), winui::Error);
    EXPECT_THROW(b.setImageIndex(1), winui::Error);
    EXPECT_EQ(f.list.count(), 2);
    EXPECT_EQ(c.index(), 1);
    // Equality compares list and row identity, so the handle item returns for the same row equals
    // c.
    EXPECT_EQ(f.list.item(1), c);
    EXPECT_EQ(c.caption(), "gamma");
    EXPECT_EQ(c.imageIndex(), 1);
    EXPECT_EQ(c.data(), &dataC);
    EXPECT_EQ(c.subItem(1), longText);
    EXPECT_EQ(a.subItem(0), "id-a");
    // Column text that was never set reads back empty.
    EXPECT_EQ(a.subItem(1), "");
    EXPECT_EQ(a.subItem(3), "job-a");
    EXPECT_EQ(a.data(), &dataA);
    a.setCaption("ALPHA");
    EXPECT_EQ(f.list.item(0).caption(), "ALPHA");

    // A new row never takes a deleted row's identity or data.
    ListItem d = f.list.add("delta");
    // d would equal b only if d reused b's identity on the same list.
    EXPECT_NE(d, b);
    EXPECT_EQ(d.data(), nullptr);
    // The rows are now a, c and d at indexes 0 to 2, so 3 is one past the end.
    EXPECT_THROW(f.list.item(3), winui::Error);

    f.list.clear();
    EXPECT_EQ(f.list.count(), 0);
    EXPECT_FALSE(a.valid());
    // A default handle names no list and is never valid.
    EXPECT_FALSE(ListItem().valid());
}

TEST(ListView, ImageListsStayTheCallersAfterTheListGoes) {
    winui::ImageList images;
    images.create(16, 16);
    HDC screen = GetDC(nullptr);
    HBITMAP pic = CreateCompatibleBitmap(screen, 16, 16);
    ReleaseDC(nullptr, screen);
    images.addBitmap(pic, RGB(255, 0, 255));
    DeleteObject(pic);
    {
        // The list is declared after the form, so it is destroyed first and its parent window
        // still exists then.
        ListForm f;
        winui::ListView list;
        winui::ListViewSettings ls;
        // No alignment and one column: only the image list matters here.
        ls.columns = {{"Name", 100}};
        ls.smallImages = &images;
        list.create(f, ls);
        // The list shows the very handle the caller's image list holds.
        EXPECT_EQ(SendMessageA(list.hwnd(), LVM_GETIMAGELIST, LVSIL_SMALL, 0),
                  reinterpret_cast<LRESULT>(images.handle()));
    }
    // The list and its form are gone, yet the caller's image list still has its one picture.
    EXPECT_EQ(images.count(), 1);
}

// A row added with its texts reads them back as set one by one; fewer
// texts than columns leave the rest empty.
TEST(ListView, RowAddedWithItsTextsHoldsThem) {
    ListForm f;
    f.list.add("first");
    // Three texts: caption "b", then "every day" for the second column and "x" for the third; the
    // fourth and fifth stay empty.
    ListItem whole = f.list.add(std::vector<std::string>{"b", "every day", "x"});
    ListItem part = f.list.add(std::vector<std::string>{"c"});
    // Row 0 is "first", so the row added next lands at 1.
    EXPECT_EQ(whole.index(), 1);
    EXPECT_EQ(whole.caption(), "b");
    EXPECT_EQ(whole.subItem(0), "every day");
    EXPECT_EQ(whole.subItem(1), "x");
    EXPECT_EQ(whole.imageIndex(), 0);
    EXPECT_EQ(part.caption(), "c");
    EXPECT_EQ(part.subItem(0), "");
    EXPECT_EQ(f.list.count(), 3);
}

TEST(ListView, OneRowAtMostIsSelectedAndOnlyTheUsersClickRaisesOnClick) {
    ListForm f;
    // Shown in front so that the clicks below reach the list.
    winui_test::ShowInFront(f.hwnd());
    int clicks = 0;
    std::vector<std::string> seen;
    f.list.onClick = [&] {
        ++clicks;
        // Records the selection as it stands when onClick runs.
        seen.push_back(f.list.selected().valid() ? f.list.selected().caption() : "");
    };
    ListItem a = f.list.add("a");
    ListItem b = f.list.add("b");
    EXPECT_FALSE(f.list.selected().valid());
    f.list.setSelected(a);
    f.list.setSelected(b);
    EXPECT_EQ(f.list.selected(), b);
    // Selecting b deselected a: the control itself counts one selected row.
    EXPECT_EQ(SendMessageA(f.list.hwnd(), LVM_GETSELECTEDCOUNT, 0, 0), 1);
    // setSelected raises no onClick.
    EXPECT_EQ(clicks, 0);

    POINT p = RowCentre(f.list, 0);
    winui_test::ClickAt(f.list.hwnd(), p.x, p.y);
    EXPECT_EQ(clicks, 1);
    // The clicked row was already selected by the time onClick ran.
    EXPECT_EQ(seen, std::vector<std::string>{"a"});
    EXPECT_EQ(f.list.selected(), a);

    f.list.setSelected(ListItem());
    EXPECT_FALSE(f.list.selected().valid());
    // Clearing the selection by program raises no onClick either.
    EXPECT_EQ(clicks, 1);
}

// A click anywhere on a row selects it, and the header is no button.
TEST(ListView, RowsAreSelectedWholeAndTheHeaderDoesNotSort) {
    ListForm f;
    winui_test::ShowInFront(f.hwnd());
    f.list.add("a");
    f.list.add("b").setSubItem(1, "every day");
    // In the "Schedule" column of the second row, right of its caption.
    POINT p = RowCentre(f.list, 1);
    // Name is 100 wide and ID 0, so "Schedule" runs from 100 to about the client width less 80
    // (near 420 in a 500-pixel form); x 300 lies there, well right of the caption in column 0.
    winui_test::ClickAt(f.list.hwnd(), 300, p.y);
    ASSERT_TRUE(f.list.selected().valid());
    EXPECT_EQ(f.list.selected().caption(), "b");
    // Without HDS_BUTTONS the header items are not buttons, so a header click neither sorts nor
    // acts as a press.
    EXPECT_EQ(GetWindowLongPtrA(Header(f.list), GWL_STYLE) & HDS_BUTTONS, 0);
}

TEST(ListView, OnSelectItemFollowsTheSelectionBySetSelectedClickAndKeys) {
    ListForm f;
    winui_test::ShowInFront(f.hwnd());
    // "+row" selected, "-row" left; "(program)" when the program changed it.
    std::vector<std::string> seen;
    f.list.onSelectItem = [&](const ListItem &item, bool selected) {
        seen.push_back((selected ? "+" : "-") + item.caption() +
                       (f.list.changingByProgram() ? "(program)" : ""));
    };
    ListItem a = f.list.add("a");
    f.list.add("b");
    f.list.add("c");
    // Adding rows raises no onSelectItem.
    EXPECT_TRUE(seen.empty());

    f.list.setSelected(a);
    EXPECT_EQ(seen, (std::vector<std::string>{"+a(program)"}));
    seen.clear();
    POINT p = RowCentre(f.list, 1);
    winui_test::ClickAt(f.list.hwnd(), p.x, p.y);
    // The user's click deselects a first, then selects b, with neither marked as the program's.
    EXPECT_EQ(seen, (std::vector<std::string>{"-a", "+b"}));
    seen.clear();
    f.list.setFocus();
    winui_test::PressKey(VK_DOWN);
    // The arrow key moves the selection from b to c, again as the user's change.
    EXPECT_EQ(seen, (std::vector<std::string>{"-b", "+c"}));
    seen.clear();
    f.list.setSelected(ListItem());
    EXPECT_EQ(seen, (std::vector<std::string>{"-c(program)"}));
    seen.clear();
    // A row that goes while selected loses the selection by program too.
    f.list.setSelected(a);
    seen.clear();
    // Removing a selected row may raise onSelectItem or not; the loop checks only that each event
    // it did raise is marked as the program's.
    f.list.remove(a);
    for (const std::string &s : seen)
        EXPECT_NE(s.find("(program)"), std::string::npos) << s;
    f.list.setFocus();
    winui_test::PressKey(VK_DOWN);
    ASSERT_FALSE(seen.empty());
    // After remove, a key change is no longer marked as the program's, so the remove left
    // changingByProgram false again.
    EXPECT_EQ(seen.back().find("(program)"), std::string::npos) << seen.back();
}

TEST(ListView, PopUpMenuIsAskedForAtTheMouseOrUnderTheSelectedRow) {
    ListForm f;
    winui_test::ShowInFront(f.hwnd());
    std::vector<POINT> asked;
    f.list.onContextMenu = [&](POINT p) { asked.push_back(p); };
    f.list.add("a");
    ListItem b = f.list.add("b");

    POINT at = RowCentre(f.list, 1);
    POINT screen = at;
    ClientToScreen(f.list.hwnd(), &screen);
    // With the cursor on the same point the message is posted for, the point handed on is expected
    // to equal that row centre in screen coordinates.
    SetCursorPos(screen.x, screen.y);
    PostMessageA(f.list.hwnd(), WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(at.x, at.y));
    PostMessageA(f.list.hwnd(), WM_RBUTTONUP, 0, MAKELPARAM(at.x, at.y));
    winui::app().processMessages();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].x, screen.x);
    EXPECT_EQ(asked[0].y, screen.y);

    // The menu key: the system asks with no point.
    f.list.setSelected(b);
    // An lParam of -1 is how WM_CONTEXTMENU says it came from the keyboard and carries no point.
    SendMessageA(f.list.hwnd(), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(f.list.hwnd()), -1);
    ASSERT_EQ(asked.size(), 2u);
    RECT row{};
    row.left = LVIR_BOUNDS;
    SendMessageA(f.list.hwnd(), LVM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&row));
    // With no point, the menu is placed at the bottom-left corner of the selected row's whole
    // bounds (row 1, b), turned into screen coordinates.
    POINT under{row.left, row.bottom};
    ClientToScreen(f.list.hwnd(), &under);
    EXPECT_EQ(asked[1].x, under.x);
    EXPECT_EQ(asked[1].y, under.y);
}

TEST(ListView, FillColumnTakesTheWidthTheOthersLeave) {
    ListForm f;
    winui_test::ShowInFront(f.hwnd());
    auto othersAndFill = [&] {
        return f.list.columnWidth(0) + f.list.columnWidth(1) + f.list.columnWidth(2) +
               f.list.columnWidth(3) + f.list.columnWidth(4);
    };
    // The fixed widths add up to 100 + 0 + 80 + 0 = 180.
    EXPECT_EQ(f.list.columnWidth(2), ClientWidth(f.list.hwnd()) - 180);
    // After a resize the five widths still add up exactly to the new client width.
    f.setSize(700, 300);
    EXPECT_EQ(othersAndFill(), ClientWidth(f.list.hwnd()));
    // The user widens "Name" by its divider: "Schedule" gives the room.
    int fill = f.list.columnWidth(2);
    // x 98 lies just left of the Name divider at 100; dragging 30 to the right makes Name 130 and
    // takes the 30 pixels from "Schedule".
    DragHeader(Header(f.list), 98, 30);
    EXPECT_EQ(f.list.columnWidth(0), 130);
    EXPECT_EQ(f.list.columnWidth(2), fill - 30);
    EXPECT_EQ(othersAndFill(), ClientWidth(f.list.hwnd()));
}

// A one-column list of rows, as the job sheet's trigger list is.
struct PlainListForm : winui::Form {
    explicit PlainListForm(bool headers) {
        winui::FormSettings s;
        s.className = "TfrmPlainListTest";
        s.caption = "Plain list";
        s.clientWidth = 300;
        s.clientHeight = 120;
        create(s);
        winui::ListViewSettings ls;
        ls.align = winui::Align::Client;
        // A single Fill column takes the whole width.
        ls.columns = {{"Schedule", ListColumn::Fill}};
        ls.columnHeaders = headers;
        list.create(*this, ls);
        list.add("At 9:00 AM every day");
        doCreate();
    }
    winui::ListView list;
};

TEST(ListView, WithoutColumnHeadersTheRowsStartAtTheTop) {
    for (bool headers : {true, false}) {
        SCOPED_TRACE(headers ? "with headers" : "without headers");
        PlainListForm f(headers);
        winui_test::ShowInFront(f.hwnd());
        RECT row{};
        row.left = LVIR_BOUNDS;
        SendMessageA(f.list.hwnd(), LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&row));
        // With headers the first row starts below the header bar; without, at the list's top.
        if (headers)
            EXPECT_GT(row.top, 0);
        else
            EXPECT_EQ(row.top, 0);
        // The header window exists either way; only its visibility follows the setting.
        EXPECT_EQ(IsWindowVisible(Header(f.list)) != FALSE, headers);
    }
}

TEST(ListView, HiddenColumnsStayAtMostOnePixelWide) {
    ListForm f;
    winui_test::ShowInFront(f.hwnd());
    HWND header = Header(f.list);
    // Just right of the divider of "Name" lies the divider of the hidden "ID":
    // the header offers it to the user's drag and double-click.
    DragHeader(header, 102, 60);
    EXPECT_LE(f.list.columnWidth(1), 1);
    // The double click, which would size the column to its contents, is refused the same way.
    DoubleClickHeader(header, 102);
    EXPECT_LE(f.list.columnWidth(1), 1);
    // The drag went to "ID", not to "Name", which keeps its 100.
    EXPECT_EQ(f.list.columnWidth(0), 100);
    // The list view's own sizing of every column (Ctrl and +) goes the same way.
    SendMessageA(f.list.hwnd(), LVM_SETCOLUMNWIDTH, 1, 60);
    // For the last column, LVSCW_AUTOSIZE_USEHEADER would normally stretch it to the list's right
    // edge; the hidden last column stays at most one pixel.
    SendMessageA(f.list.hwnd(), LVM_SETCOLUMNWIDTH, 4, LVSCW_AUTOSIZE_USEHEADER);
    EXPECT_LE(f.list.columnWidth(1), 1);
    EXPECT_LE(f.list.columnWidth(4), 1);
    // Shown columns still size as asked.
    SendMessageA(f.list.hwnd(), LVM_SETCOLUMNWIDTH, 3, 90);
    EXPECT_EQ(f.list.columnWidth(3), 90);
}

} // namespace
