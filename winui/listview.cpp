/*
 * Runs a report-style Win32 list view whose rows are reached through ListItem handles instead of
 * fixed indexes. Each added row gets an id from nextId_, stored as its lParam; a ListItem keeps
 * the list, that id and a cached row number (hint_), and re-finds its row through indexOf on each
 * access, so it follows rows moving and reports -1 or throws once its row is gone. Per-row
 * pointers live in data_, keyed by id, and are dropped with their rows. The first Fill column is
 * kept at the client width the other columns leave, refitted on resizing and on header changes,
 * while zero-width columns refuse to be widened through the header.
 */
#include "winui/listview.h"

#include "winui/error.h"

#include <commctrl.h>

#include <algorithm>

namespace winui {

namespace {

// Counts a change the program makes for as long as it lasts (the list view
// notifies while the change is made).
struct ProgramChange {
    // The constructor raises the counter and the destructor lowers it, so it falls back even when
    // the change throws; copying is disabled so one change can never lower it twice.
    int &depth;
    explicit ProgramChange(int &d) : depth(d) { ++depth; }
    ~ProgramChange() { --depth; }
    ProgramChange(const ProgramChange &) = delete;
    ProgramChange &operator=(const ProgramChange &) = delete;
};

} // namespace

void ListView::create(Window &parent, const ListViewSettings &s) {
    // Shared image lists: the list view must not destroy the caller's.
    DWORD style = WS_TABSTOP | LVS_REPORT | LVS_SINGLESEL | LVS_NOSORTHEADER | LVS_SHAREIMAGELISTS;
    if (s.showSelectionAlways)
        style |= LVS_SHOWSELALWAYS;
    if (!s.columnHeaders)
        style |= LVS_NOCOLUMNHEADER;
    createWindow(parent, WC_LISTVIEWA, style, WS_EX_CLIENTEDGE, s.bounds, s.align, s.visible);
    // Clicking any column of a row selects the whole row.
    SendMessageA(hwnd(), LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT, LVS_EX_FULLROWSELECT);
    if (s.smallImages)
        SendMessageA(hwnd(), LVM_SETIMAGELIST, LVSIL_SMALL,
                     reinterpret_cast<LPARAM>(s.smallImages->handle()));
    if (s.largeImages)
        SendMessageA(hwnd(), LVM_SETIMAGELIST, LVSIL_NORMAL,
                     reinterpret_cast<LPARAM>(s.largeImages->handle()));
    // Kept for later: hiddenColumn and fitFillColumn read the configured widths.
    columns_ = s.columns;
    for (size_t i = 0; i < columns_.size(); ++i) {
        const ListColumn &c = columns_[i];
        if (c.width == ListColumn::Fill && fillColumn_ < 0)
            fillColumn_ = static_cast<int>(i);
        LVCOLUMNA col{};
        col.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_SUBITEM;
        col.pszText = const_cast<char *>(c.caption.c_str());
        // Negative widths are inserted as 0; the fill column's real width comes from
        // fitFillColumn.
        col.cx = std::max(c.width, 0);
        col.iSubItem = static_cast<int>(i);
        SendMessageA(hwnd(), LVM_INSERTCOLUMNA, i, reinterpret_cast<LPARAM>(&col));
    }
    // Only after all columns exist, since the fill width is what the others leave over.
    fitFillColumn();
}

int ListView::count() const {
    return static_cast<int>(SendMessageA(hwnd(), LVM_GETITEMCOUNT, 0, 0));
}

ListItem ListView::add(const std::string &caption) {
    LVITEMA item{};
    item.mask = LVIF_TEXT | LVIF_PARAM | LVIF_IMAGE;
    // Always appended at the end; image 0 of the small image list is shown for each new row.
    item.iItem = count();
    item.pszText = const_cast<char *>(caption.c_str());
    // nextId_ only grows, so an id is never reused within this list, even after rows are deleted.
    item.lParam = nextId_++;
    item.iImage = 0;
    LRESULT row = SendMessageA(hwnd(), LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item));
    // LVM_INSERTITEM answers -1 when it fails.
    if (row < 0)
        throw Error("Cannot add a row to the list");
    // The row number just returned serves as the handle's first hint.
    return ListItem(this, item.lParam, static_cast<int>(row));
}

ListItem ListView::add(const std::vector<std::string> &texts) {
    // An empty vector adds a row with an empty caption; texts[1] onward go to subitems 1 onward,
    // addressed by the fresh hint without a lookup.
    ListItem row = add(texts.empty() ? std::string() : texts[0]);
    for (size_t column = 1; column < texts.size(); ++column) {
        LVITEMA item{};
        item.iSubItem = static_cast<int>(column);
        item.pszText = const_cast<char *>(texts[column].c_str());
        SendMessageA(hwnd(), LVM_SETITEMTEXTA, static_cast<WPARAM>(row.hint_),
                     reinterpret_cast<LPARAM>(&item));
    }
    return row;
}

ListItem ListView::item(int index) const {
    LVITEMA item{};
    item.mask = LVIF_PARAM;
    item.iItem = index;
    // Bounds are checked before the lookup, e.g. item(5) on a 3-row list throws "List index out of
    // bounds (5)".
    if (index < 0 || index >= count() ||
        !SendMessageA(hwnd(), LVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item)))
        throw Error("List index out of bounds (" + std::to_string(index) + ")");
    return ListItem(const_cast<ListView *>(this), item.lParam, index);
}

void ListView::remove(const ListItem &item) {
    // A handle of another list, or an empty one, is refused before anything changes.
    if (item.list_ != this)
        throw Error("The row is not a row of this list");
    // Resolved first, so a handle whose row is gone throws before the list is touched.
    const int row = item.row();
    ProgramChange change(programChanges_);
    SendMessageA(hwnd(), LVM_DELETEITEM, static_cast<WPARAM>(row), 0);
    // Only the map entry is erased; whatever the stored pointer points to stays untouched.
    data_.erase(item.id_);
}

void ListView::clear() {
    ProgramChange change(programChanges_);
    SendMessageA(hwnd(), LVM_DELETEALLITEMS, 0, 0);
    data_.clear();
}

ListItem ListView::selected() const {
    // A start of -1 searches from the first row; with single selection the first selected row is
    // the only one.
    LRESULT row = SendMessageA(hwnd(), LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED);
    return row < 0 ? ListItem() : item(static_cast<int>(row));
}

void ListView::setSelected(const ListItem &item) {
    ProgramChange change(programChanges_);
    LVITEMA state{};
    state.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    // An empty handle clears the selection: index -1 applies the state to every row, and the mask
    // covers only the selected bit, so focus is left as it was.
    if (!item.list_) {
        state.stateMask = LVIS_SELECTED;
        SendMessageA(hwnd(), LVM_SETITEMSTATE, static_cast<WPARAM>(-1),
                     reinterpret_cast<LPARAM>(&state));
        return;
    }
    if (item.list_ != this)
        throw Error("The row is not a row of this list");
    int row = item.row();
    state.state = LVIS_SELECTED | LVIS_FOCUSED;
    SendMessageA(hwnd(), LVM_SETITEMSTATE, static_cast<WPARAM>(row),
                 reinterpret_cast<LPARAM>(&state));
    SendMessageA(hwnd(), LVM_SETSELECTIONMARK, 0, row);
}

int ListView::columnWidth(int column) const {
    return static_cast<int>(SendMessageA(hwnd(), LVM_GETCOLUMNWIDTH, column, 0));
}

// Updates nest: only the outermost begin turns redraw off, e.g. begin, begin, end, end redraws
// only at the last end.
void ListView::beginUpdate() {
    if (updateDepth_++ == 0)
        SendMessageA(hwnd(), WM_SETREDRAW, FALSE, 0);
}

void ListView::endUpdate() {
    // An end with no matching begin is ignored instead of driving the depth below 0.
    if (updateDepth_ == 0 || --updateDepth_ > 0)
        return;
    SendMessageA(hwnd(), WM_SETREDRAW, TRUE, 0);
    InvalidateRect(hwnd(), nullptr, TRUE);
}

int ListView::indexOf(LPARAM id, int hint) const {
    // With no window there is no row to find.
    if (!hwnd())
        return -1;
    LVITEMA item{};
    item.mask = LVIF_PARAM;
    item.iItem = hint;
    // Fast path: the cached row still holds this id. Otherwise the id is searched from the start,
    // e.g. a row at hint 3 becomes row 2 after row 1 is deleted, and the search finds it there; -1
    // when it is gone.
    if (hint >= 0 && SendMessageA(hwnd(), LVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item)) &&
        item.lParam == id)
        return hint;
    LVFINDINFOA find{};
    find.flags = LVFI_PARAM;
    find.lParam = id;
    return static_cast<int>(SendMessageA(hwnd(), LVM_FINDITEMA, static_cast<WPARAM>(-1),
                                         reinterpret_cast<LPARAM>(&find)));
}

bool ListView::hiddenColumn(int column) const {
    // Only a configured width of exactly 0 hides a column; indexes outside the columns are never
    // hidden.
    return column >= 0 && column < static_cast<int>(columns_.size()) &&
           columns_[static_cast<size_t>(column)].width == 0;
}

void ListView::fitFillColumn() {
    // fitting_ makes any call arriving while LVM_SETCOLUMNWIDTH is in progress return at once.
    if (fillColumn_ < 0 || fitting_)
        return;
    RECT client{};
    GetClientRect(hwnd(), &client);
    int others = 0;
    for (int i = 0; i < static_cast<int>(columns_.size()); ++i)
        if (i != fillColumn_)
            others += columnWidth(i);
    // For example, a 400-pixel client with other columns of 120 and 80 gives the fill column 200;
    // when the others are wider than the client it gets 0.
    int width = std::max(0, static_cast<int>(client.right) - others);
    // An unchanged width is not sent again, which saves a header change notification.
    if (width == columnWidth(fillColumn_))
        return;
    fitting_ = true;
    SendMessageA(hwnd(), LVM_SETCOLUMNWIDTH, static_cast<WPARAM>(fillColumn_), width);
    fitting_ = false;
}

// The header tells its list view (our window) before every change of a
// column; a hidden column refuses to be tracked, auto-sized or widened, by
// the user or by the list view's own sizing.
LRESULT ListView::headerMessage(const NMHDR *hdr, WPARAM wp, LPARAM lp, bool &handled) {
    const NMHEADERA *nm = reinterpret_cast<const NMHEADERA *>(hdr);
    switch (hdr->code) {
    case HDN_BEGINTRACKA:
    case HDN_BEGINTRACKW:
        // TRUE refuses the drag of a hidden column's divider.
        if (hiddenColumn(nm->iItem)) {
            handled = true;
            return TRUE;
        }
        break;
    case HDN_DIVIDERDBLCLICKA:
    case HDN_DIVIDERDBLCLICKW:
        // Marked handled with nothing else done, so a double-click on a hidden column's divider
        // does not size it.
        if (hiddenColumn(nm->iItem)) {
            handled = true;
            return 0;
        }
        break;
    case HDN_ITEMCHANGINGA:
    case HDN_ITEMCHANGINGW:
        // HDITEMA and HDITEMW begin alike: mask, then the width.
        if (hiddenColumn(nm->iItem) && nm->pitem && (nm->pitem->mask & HDI_WIDTH) &&
            nm->pitem->cxy > 1) {
            handled = true;
            return TRUE;
        }
        break;
    case HDN_ITEMCHANGEDA:
    case HDN_ITEMCHANGEDW:
        // A change to any other column is applied first through defaultMessage, then the fill
        // column takes up the difference; changes to the fill column itself go on untouched.
        if (nm->iItem != fillColumn_) {
            handled = true;
            LRESULT result = defaultMessage(WM_NOTIFY, wp, lp);
            fitFillColumn();
            return result;
        }
        break;
    }
    return 0;
}

LRESULT ListView::controlMessage(UINT msg, WPARAM wp, LPARAM lp, bool &handled) {
    switch (msg) {
    case WM_SIZE: {
        handled = true;
        // The list view lays itself out at its new size before the fill column is fitted to its
        // client width.
        LRESULT result = defaultMessage(msg, wp, lp);
        fitFillColumn();
        return result;
    }
    case WM_NOTIFY: {
        const NMHDR *hdr = reinterpret_cast<const NMHDR *>(lp);
        HWND header = reinterpret_cast<HWND>(SendMessageA(hwnd(), LVM_GETHEADER, 0, 0));
        // Only notifications from this list view's own header are checked here; any other
        // WM_NOTIFY goes on to Control.
        if (hdr->hwndFrom == header) {
            LRESULT result = headerMessage(hdr, wp, lp, handled);
            if (handled)
                return result;
        }
        break;
    }
    case WM_CONTEXTMENU:
        if (onContextMenu) {
            handled = true;
            // Cast through short, because screen coordinates left of or above the main monitor are
            // negative; (-1, -1) marks a menu asked for from the keyboard.
            POINT pt{static_cast<short>(LOWORD(lp)), static_cast<short>(HIWORD(lp))};
            if (pt.x == -1 && pt.y == -1) {
                // From the keyboard: under the selected row, or at the corner.
                pt = {0, 0};
                RECT r{};
                // LVM_GETITEMRECT reads which part of the row to measure from left before it fills
                // the rectangle.
                r.left = LVIR_BOUNDS;
                LRESULT row =
                    SendMessageA(hwnd(), LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED);
                if (row >= 0 && SendMessageA(hwnd(), LVM_GETITEMRECT, static_cast<WPARAM>(row),
                                             reinterpret_cast<LPARAM>(&r)))
                    pt = {r.left, r.bottom};
                // The rectangle is in client coordinates, and with no selected row the point is
                // the client's top-left corner; both become screen coordinates, as a mouse-raised
                // menu's are.
                ClientToScreen(hwnd(), &pt);
            }
            onContextMenu(pt);
            return 0;
        }
        break;
    }
    return Control::controlMessage(msg, wp, lp, handled);
}

LRESULT ListView::handleNotify(NMHDR *hdr) {
    // Fires for every click the list view reports, also on empty space below the rows.
    if (hdr->code == static_cast<UINT>(NM_CLICK) && onClick)
        onClick();
    if (hdr->code == static_cast<UINT>(LVN_ITEMCHANGED) && onSelectItem) {
        const auto *nm = reinterpret_cast<const NMLISTVIEW *>(hdr);
        const bool was = (nm->uOldState & LVIS_SELECTED) != 0;
        const bool is = (nm->uNewState & LVIS_SELECTED) != 0;
        // LVN_ITEMCHANGED also comes for focus and other changes; only a row whose selected bit
        // flipped calls onSelectItem, and a change reported for all rows at once (iItem -1) calls
        // nothing.
        if (nm->iItem >= 0 && (nm->uChanged & LVIF_STATE) && was != is)
            onSelectItem(item(nm->iItem), is);
    }
    return 0;
}

bool ListItem::valid() const {
    return index() >= 0;
}

int ListItem::index() const {
    if (!list_)
        return -1;
    // hint_ is updated even in a const call, so the next lookup takes the fast path.
    hint_ = list_->indexOf(id_, hint_);
    return hint_;
}

int ListItem::row() const {
    int i = index();
    // Every accessor goes through row(), so a handle whose row is gone throws instead of touching
    // another row.
    if (i < 0)
        throw Error("The list row no longer exists");
    return i;
}

std::string ListItem::text(int column) const {
    int r = row();
    // Starts with 256 chars. The message returns the count copied without the NUL, so a count of
    // size - 1 means the text may be cut: a 300-char text returns 255, the buffer grows to 512,
    // then 300 comes back and the buffer is cut to 300.
    std::string buf(256, '\0');
    for (;;) {
        LVITEMA item{};
        item.iSubItem = column;
        item.pszText = &buf[0];
        item.cchTextMax = static_cast<int>(buf.size());
        LRESULT n = SendMessageA(list_->hwnd(), LVM_GETITEMTEXTA, static_cast<WPARAM>(r),
                                 reinterpret_cast<LPARAM>(&item));
        // A full buffer may have cut the text: try again with more room.
        if (n < static_cast<LRESULT>(buf.size()) - 1) {
            buf.resize(static_cast<size_t>(std::max<LRESULT>(n, 0)));
            return buf;
        }
        buf.assign(buf.size() * 2, '\0');
    }
}

void ListItem::setText(int column, const std::string &text) {
    LVITEMA item{};
    item.iSubItem = column;
    item.pszText = const_cast<char *>(text.c_str());
    SendMessageA(list_->hwnd(), LVM_SETITEMTEXTA, static_cast<WPARAM>(row()),
                 reinterpret_cast<LPARAM>(&item));
}

std::string ListItem::caption() const {
    return text(0);
}

void ListItem::setCaption(const std::string &caption) {
    setText(0, caption);
}

std::string ListItem::subItem(int column) const {
    // Subitem 0 is list column 1; column 0 of the list is the caption.
    return text(column + 1);
}

void ListItem::setSubItem(int column, const std::string &text) {
    setText(column + 1, text);
}

int ListItem::imageIndex() const {
    LVITEMA item{};
    item.mask = LVIF_IMAGE;
    // row() has already checked the row, so the result of LVM_GETITEM is not checked.
    item.iItem = row();
    SendMessageA(list_->hwnd(), LVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item));
    return item.iImage;
}

void ListItem::setImageIndex(int image) {
    LVITEMA item{};
    item.mask = LVIF_IMAGE;
    item.iItem = row();
    item.iImage = image;
    SendMessageA(list_->hwnd(), LVM_SETITEMA, 0, reinterpret_cast<LPARAM>(&item));
}

void *ListItem::data() const {
    // Called only for its throw, so a row that is gone cannot return another row's data.
    row();
    auto it = list_->data_.find(id_);
    // A row never given data returns nullptr.
    return it == list_->data_.end() ? nullptr : it->second;
}

void ListItem::setData(void *data) {
    row();
    // Replaces any pointer set before for this row.
    list_->data_[id_] = data;
}

} // namespace winui
