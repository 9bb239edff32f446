// List box: rows of text, one selectable at a time.
#ifndef WINUI_LISTBOX_H
#define WINUI_LISTBOX_H

#include "winui/control.h"
#include "winui/scoped_update.h"

#include <functional>
#include <string>
#include <vector>

namespace winui {

struct ListBoxSettings {
    Bounds bounds{};
    Align align = Align::None;
    bool visible = true;
    bool sorted = false;
};

class ListBox : public Control {
public:
    void create(Window &parent, const ListBoxSettings &settings);

    int count() const;
    std::string item(int index) const;
    std::vector<std::string> items() const;
    void add(const std::string &row);
    // Replaces the text of a row; the selection stays where it was.
    void setItem(int index, const std::string &row);
    void remove(int index);
    void clear();

    // -1 when no row is selected. Setting it sends LB_SETCURSEL and then the
    // selection change notification, as a click on the row does.
    int itemIndex() const;
    void setItemIndex(int index);

    // The rows as text: each followed by CR LF. Setting it replaces the rows
    // by the rows of the text.
    std::string text() const;
    void setText(const std::string &text);
    void loadFromFile(const std::string &path);
    void saveToFile(const std::string &path) const;

    // The selection changed (LBN_SELCHANGE).
    std::function<void()> onClick;

    void handleCommand(WORD code, WORD id) override;

private:
    // Through ScopedUpdate only: meanwhile the list is not drawn.
    template <class> friend class ScopedUpdate;
    void beginUpdate();
    void endUpdate();
};

} // namespace winui

#endif
