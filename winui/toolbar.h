// Tool bar with flat buttons that show a picture and a caption (beside or
// under the picture), and divider buttons between groups. A button may show
// an action: its caption, enabled state, picture and hint (as the button's
// tooltip) follow the action, and a click executes it.
//
// A bar whose buttons no menu offers is a tab stop, as the tool bars of
// Windows' own programs are: Tab reaches the bar with one button marked
// (raised, with a focus rectangle), the arrow keys, Home and End move the
// mark over the enabled buttons, and Enter or Space press the marked one.
#ifndef WINUI_TOOLBAR_H
#define WINUI_TOOLBAR_H

#include "winui/action.h"
#include "winui/control.h"

#include <commctrl.h>

#include <functional>
#include <string>
#include <vector>

namespace winui {

class ImageList;
class ToolButton;

struct ToolBarSettings {
    int height = 29;
    int buttonHeight = 22;
    int imageSize = 24; // pictures are square bitmaps of this size
    Align align = Align::Top;
    // Captions under the pictures, buttons all of one size; otherwise
    // beside them.
    bool captionsBelow = false;
    // The pictures the buttons' image indexes (and their actions') name;
    // nullptr: the bar's own list, filled from the buttons' bitmaps.
    ImageList *images = nullptr;
    // Tab reaches the bar and the keys press its buttons (see above).
    bool tabStop = false;
};

class ToolBar : public Control {
public:
    ~ToolBar() override;
    void create(Window &parent, const ToolBarSettings &settings);

    int buttonCount() const;
    // The button the keys press while the bar has the focus (nullptr: none
    // is enabled).
    ToolButton *markedButton() const;

    // Tool bar buttons report their clicks through the tool bar's WM_COMMAND.
    void handleCommand(WORD code, WORD id) override;
    // Draws the focus rectangle on the marked button.
    LRESULT handleNotify(NMHDR *hdr) override;

protected:
    // Answers the tooltip's request for a button's text, and the keys of a
    // bar that is a tab stop.
    LRESULT controlMessage(UINT msg, WPARAM wp, LPARAM lp, bool &handled) override;

private:
    friend class ToolButton;
    void addButton(ToolButton *button, const char *bitmap, int imageIndex, int width, bool divider);
    void dropButton(ToolButton *button);
    ToolButton *button(int id) const;
    bool keyMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT &result);
    // The enabled button step places from the marked one (wrapping round),
    // or the first (step > 0 from none) or last enabled one.
    ToolButton *enabledButton(int from, int step) const;
    void mark(ToolButton *button);

    ToolBarSettings settings_;
    HIMAGELIST ownImages_ = nullptr;
    std::vector<ToolButton *> buttons_;
    int marked_ = -1; // index into buttons_ of the button the keys press
    std::string tip_;
    std::wstring wideTip_;
};

struct ToolButtonSettings {
    std::string caption{};
    const char *bitmap = nullptr; // bitmap resource, magenta is transparent
    int width = 23;
    bool divider = false; // a divider between groups, no caption
    int imageIndex = -1;  // into the bar's image list, when it has one
};

class ToolButton : public ActionClient {
public:
    ToolButton() = default;
    ~ToolButton() override;

    void create(ToolBar &bar, const ToolButtonSettings &settings);
    // A button that shows the action and executes it when clicked.
    void create(ToolBar &bar, Action &action, int width);

    int id() const { return id_; }
    std::string caption() const;
    bool enabled() const;
    void setEnabled(bool enabled);
    int imageIndex() const;
    // The tooltip's text: the action's hint.
    std::string hint() const;
    // As the user's click: the tool bar's WM_COMMAND goes to the form, which
    // hands it back to the tool bar and so to onClick (or the action). Nothing
    // when disabled.
    void click();
    // The button's place in the tool bar's client area.
    RECT rect() const;

    std::function<void()> onClick;

private:
    friend class ToolBar;
    void actionChanged() override;
    void setCaption(const std::string &caption);
    void setImageIndex(int index);

    ToolBar *bar_ = nullptr;
    int id_ = 0;
    bool divider_ = false;
};

} // namespace winui

#endif
