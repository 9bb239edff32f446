// List view in report style: columns, rows of texts with an image and a
// pointer of the program's own, whole-row selection of one row at most.
// Captions are not editable and column headers are not buttons.
//
// A row is held through a ListItem, which keeps naming the same row while
// other rows are added or deleted.
#ifndef WINUI_LISTVIEW_H
#define WINUI_LISTVIEW_H

#include "winui/control.h"
#include "winui/error.h"
#include "winui/imagelist.h"
#include "winui/scoped_update.h"

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

namespace winui {

class ListView;

struct ListColumn {
    // Width of a column that takes what the others leave of the list's width.
    static const int Fill = -1;

    std::string caption;
    // Pixels; Fill; 0 hides the column: it never becomes wider than one
    // pixel, whether the user drags or double-clicks its divider.
    int width = 50;
};

struct ListViewSettings {
    Bounds bounds{};
    Align align = Align::None;
    bool visible = true;
    std::vector<ListColumn> columns{};
    // Pictures for the rows' image indexes; the lists stay the caller's.
    const ImageList *smallImages = nullptr;
    const ImageList *largeImages = nullptr;
    bool showSelectionAlways = false; // the selected row stays marked without the focus
    bool columnHeaders = true;        // false: a plain list of rows without the header bar
};

// A row of a list view. Raises winui::Error once the row has been deleted.
class ListItem {
public:
    ListItem() = default;

    // Whether it names a row that still exists.
    bool valid() const;
    // The row's place now; -1 when it no longer exists.
    int index() const;

    std::string caption() const;
    void setCaption(const std::string &caption);
    // The texts of the other columns: subItem(0) is the second column's.
    std::string subItem(int column) const;
    void setSubItem(int column, const std::string &text);
    int imageIndex() const;
    void setImageIndex(int image);
    void *data() const;
    void setData(void *data);

    bool operator==(const ListItem &other) const {
        return list_ == other.list_ && id_ == other.id_;
    }
    bool operator!=(const ListItem &other) const { return !(*this == other); }

private:
    friend class ListView;
    ListItem(ListView *list, LPARAM id, int row) : list_(list), id_(id), hint_(row) {}
    // The row's index, or an error when it is gone.
    int row() const;
    std::string text(int column) const;
    void setText(int column, const std::string &text);

    ListView *list_ = nullptr;
    LPARAM id_ = 0;
    mutable int hint_ = -1; // where the row was last seen
};

class ListView : public Control {
public:
    void create(Window &parent, const ListViewSettings &settings);

    int count() const;
    // Appends a row with this caption, empty column texts and image 0.
    ListItem add(const std::string &caption);
    // Appends a row with image 0 and these texts: the caption, then the
    // other columns' in order (fewer leave the rest empty). Cheaper than
    // add and a setter per text, which each find the row first.
    ListItem add(const std::vector<std::string> &texts);
    // The row at this index; "List index out of bounds" when there is none.
    ListItem item(int index) const;
    void remove(const ListItem &item);
    void clear();

    // ListItem() while no row is selected.
    ListItem selected() const;
    // Selects the row (ListItem() clears the selection); raises no onClick.
    void setSelected(const ListItem &item);

    int columnWidth(int column) const;

    // A click of the user's mouse on the list (a row or not).
    std::function<void()> onClick;
    // A row became selected or lost the selection, by the user's mouse or
    // keys or by program.
    std::function<void(const ListItem &item, bool selected)> onSelectItem;
    // In onSelectItem: whether the program made the change (setSelected,
    // remove, clear) rather than the user.
    bool changingByProgram() const { return programChanges_ > 0; }
    // The user asked for the list's pop-up menu (right mouse button or the
    // menu key) at this point of the screen.
    std::function<void(POINT screen)> onContextMenu;

    LRESULT handleNotify(NMHDR *hdr) override;

protected:
    LRESULT controlMessage(UINT msg, WPARAM wp, LPARAM lp, bool &handled) override;

private:
    friend class ListItem;
    // Through ScopedUpdate only (they nest): meanwhile the list is not
    // drawn, so many rows added or changed cost one drawing at the end.
    template <class> friend class ScopedUpdate;
    void beginUpdate();
    void endUpdate();
    int indexOf(LPARAM id, int hint) const;
    // Refuses a widening of a hidden column; handled tells whether it was one.
    LRESULT headerMessage(const NMHDR *hdr, WPARAM wp, LPARAM lp, bool &handled);
    bool hiddenColumn(int column) const;
    void fitFillColumn();

    std::vector<ListColumn> columns_;
    int fillColumn_ = -1;
    bool fitting_ = false;
    int updateDepth_ = 0;
    int programChanges_ = 0;
    LPARAM nextId_ = 1;
    std::unordered_map<LPARAM, void *> data_;
};

} // namespace winui

#endif
