// Tool bar with flat buttons that show a picture and a caption (beside or
// under the picture), and divider buttons between groups. A button may show
// an action: its caption, enabled state, picture and hint (as the button's
// tooltip) follow the action, and a click executes it.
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
};

class ToolBar : public Control {
public:
    ~ToolBar() override;
    void create(Window &parent, const ToolBarSettings &settings);

    int buttonCount() const;

    // Tool bar buttons report their clicks through the tool bar's WM_COMMAND.
    void handleCommand(WORD code, WORD id) override;

protected:
    // Answers the tooltip's request for a button's text.
    LRESULT controlMessage(UINT msg, WPARAM wp, LPARAM lp, bool &handled) override;

private:
    friend class ToolButton;
    void addButton(ToolButton *button, const char *bitmap, int imageIndex, int width, bool divider);
    void dropButton(ToolButton *button);
    ToolButton *button(int id) const;

    ToolBarSettings settings_;
    HIMAGELIST ownImages_ = nullptr;
    std::vector<ToolButton *> buttons_;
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
};

} // namespace winui

#endif
