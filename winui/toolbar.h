// Tool bar with flat buttons that show a picture and a caption side by side,
// and divider buttons between groups.
#ifndef WINUI_TOOLBAR_H
#define WINUI_TOOLBAR_H

#include "control.h"

#include <commctrl.h>

#include <functional>
#include <string>
#include <vector>

namespace winui {

class ToolButton;

struct ToolBarSettings {
    int height = 29;
    int buttonHeight = 22;
    int imageSize = 24; // pictures are square bitmaps of this size
    Align align = Align::Top;
};

class ToolBar : public Control {
public:
    ~ToolBar() override;
    void create(Window &parent, const ToolBarSettings &settings);

    int buttonCount() const;

    // Tool bar buttons report their clicks through the tool bar's WM_COMMAND.
    void handleCommand(WORD code, WORD id) override;

private:
    friend class ToolButton;
    void addButton(ToolButton *button, const char *bitmap, int width, bool divider);
    void dropButton(ToolButton *button);

    ToolBarSettings settings_;
    HIMAGELIST images_ = nullptr;
    std::vector<ToolButton *> buttons_;
};

struct ToolButtonSettings {
    std::string caption;
    const char *bitmap = nullptr; // bitmap resource, magenta is transparent
    int width = 23;
    bool divider = false; // a divider between groups, no caption
};

class ToolButton {
public:
    ToolButton() = default;
    ~ToolButton();
    ToolButton(const ToolButton &) = delete;
    ToolButton &operator=(const ToolButton &) = delete;

    void create(ToolBar &bar, const ToolButtonSettings &settings);

    int id() const { return id_; }
    std::string caption() const;
    bool enabled() const;
    void setEnabled(bool enabled);
    // As the user's click: the tool bar's WM_COMMAND goes to the form, which
    // hands it back to the tool bar and so to onClick. Nothing when disabled.
    void click();
    // The button's place in the tool bar's client area.
    RECT rect() const;

    std::function<void()> onClick;

private:
    friend class ToolBar;
    ToolBar *bar_ = nullptr;
    int id_ = 0;
};

} // namespace winui

#endif
