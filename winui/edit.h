// Edit: one line of text, optionally limited in length or masked.
#ifndef WINUI_EDIT_H
#define WINUI_EDIT_H

#include "winui/control.h"

#include <functional>
#include <string>

namespace winui {

struct EditSettings {
    Bounds bounds{};
    Align align = Align::None;
    bool visible = true;
    int maxLength = 0;     // characters; 0: no limit
    bool password = false; // shows a mask character for every character
    bool readOnly = false;
};

class Edit : public Control {
public:
    void create(Window &parent, const EditSettings &settings);

    std::string text() const;
    // Sends WM_SETTEXT; onChange follows as for typing.
    void setText(const std::string &text);

    std::function<void()> onChange;

    void handleCommand(WORD code, WORD id) override;
};

} // namespace winui

#endif
