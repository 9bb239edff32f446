// Memo: a multi-line edit. Tab and Escape are the form's keys, not the
// memo's.
#ifndef WINUI_MEMO_H
#define WINUI_MEMO_H

#include "winui/control.h"

#include <functional>
#include <string>
#include <vector>

namespace winui {

struct MemoSettings {
    Bounds bounds{};
    Align align = Align::None;
    bool visible = true;
    int maxLength = 0; // characters; 0: no limit
    bool readOnly = false;
    bool wordWrap = true;
    bool verticalScrollBar = false;
    COLORREF textColor = CLR_INVALID; // CLR_INVALID: the system's
    int backgroundSysColor = COLOR_WINDOW;
    // A text that stands in for a value ("Type your comments here..."):
    // while the memo holds exactly it, every way in (Tab, a label's key, a
    // click) selects it whole, so that typing replaces it. Empty: none.
    std::string placeholder = {};
};

class Memo : public Control {
public:
    void create(Window &parent, const MemoSettings &settings);

    // The whole text. Setting it sends WM_SETTEXT (EN_CHANGE follows);
    // "Text exceeds memo capacity" when the edit refuses it.
    std::string text() const;
    void setText(const std::string &text);
    void clear();
    // The lines as the edit shows them (EM_GETLINE).
    std::vector<std::string> lines() const;

    // Load: the file's text up to its first NUL, every line break as CR LF.
    // Save: the memo's text as it stands.
    void loadFromFile(const std::string &path);
    void saveToFile(const std::string &path) const;
    // What loadFromFile(source) then saveToFile(target) make of the file,
    // with the same errors, the "Text exceeds memo capacity" of a text
    // longer than the memo's limit among them, but without the text's way
    // through the edit (which takes seconds for a text of megabytes) and
    // without changing the memo's own text.
    void copyFile(const std::string &source, const std::string &target) const;

    std::function<void()> onChange;

    void handleCommand(WORD code, WORD id) override;
    HBRUSH handleCtlColor(HDC dc) override;

protected:
    LRESULT controlMessage(UINT msg, WPARAM wp, LPARAM lp, bool &handled) override;

private:
    bool holdsPlaceholder() const;

    std::string placeholder_;
    COLORREF textColor_ = CLR_INVALID;
    int backgroundSysColor_ = COLOR_WINDOW;
};

} // namespace winui

#endif
