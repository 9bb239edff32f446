// Rich edit (2.0): plain text whose lines can be coloured, as a log pane
// needs. Text goes in and out as plain text only: a text that looks like
// RTF is shown as it stands, never read as formatting.
#ifndef WINUI_RICH_EDIT_H
#define WINUI_RICH_EDIT_H

#include "winui/control.h"
#include "winui/error.h"
#include "winui/scoped_update.h"

#include <string>
#include <vector>

namespace winui {

struct RichEditSettings {
    Bounds bounds{};
    Align align = Align::None;
    bool visible = true;
    bool readOnly = false;
    bool wordWrap = true;             // false: long lines run on to the right
    bool verticalScrollBar = false;   // shown always, greyed while not needed
    bool horizontalScrollBar = false; // shown while a line is wider than the pane
    // Font of the text; empty: the parent's font. The height as a font's:
    // negative for the character height in pixels (0: the face's default).
    std::string fontName{};
    int fontHeight = 0;
    BYTE charset = DEFAULT_CHARSET;
};

// The control's own window holds the rich edit window: emptying a large text
// in place takes Wine's rich edit time that grows with the square of the
// lines, so clear() puts a new, empty editor in place of the old one.
class RichEdit : public Control {
public:
    // As a colour: the pane's own text colour (the system's window text).
    static constexpr COLORREF PaneColor = 0xFF000000; // CLR_DEFAULT

    ~RichEdit() override;
    void create(Window &parent, const RichEditSettings &settings);

    // The rich edit window itself; another one after clear().
    HWND editor() const { return editor_; }

    // The text with CR LF between lines.
    std::string text() const;
    // Replaces the text (any line break becomes one), in the pane's own colour.
    void setText(const std::string &text);
    void clear();
    // The lines of the text; a line break at the very end starts no line.
    std::vector<std::string> lines() const;

    // Appends the text as a new last line, in this colour; the caret moves
    // to the end. The cost does not grow with the text already there; the
    // pane is drawn at the next paint.
    void addLine(const std::string &line, COLORREF color);
    // Appends the text as it stands (no line break added), in this colour,
    // as plain text; the caret moves to the end. The cost does not grow with
    // the text already there.
    void appendText(const std::string &text, COLORREF color);
    // Rows as the pane shows them: with word wrap off, the lines.
    int lineCount() const;
    // "List index out of bounds" for a row that does not exist.
    void setLineColor(int row, COLORREF color);
    // Brings the last line into view (the caret goes to the end), shown
    // or not.
    void scrollToEnd();

    // The file's bytes as plain text; "Cannot open file <path>".
    void loadFromFile(const std::string &path);
    // The lines, each ended by CR LF; "Cannot create file <path>".
    void saveToFile(const std::string &path) const;

protected:
    LRESULT controlMessage(UINT msg, WPARAM wp, LPARAM lp, bool &handled) override;

private:
    // Through ScopedUpdate only (they nest): meanwhile the pane is neither
    // drawn nor reports changes; it is drawn once at the end.
    template <class> friend class ScopedUpdate;
    void beginUpdate();
    void endUpdate();

    void createEditor();
    void destroyEditor();
    static LRESULT CALLBACK EditorProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR id,
                                       DWORD_PTR data);
    // Plain text into the selection, or in place of the whole text.
    void streamIn(const std::string &text, bool selectionOnly);
    // Turns drawing off for one change unless an update has it off; true
    // when resumeDrawing() must follow.
    bool pauseDrawing();
    void resumeDrawing();

    RichEditSettings settings_;
    HWND editor_ = nullptr;
    int updateDepth_ = 0;
    LRESULT savedEventMask_ = 0;
};

} // namespace winui

#endif
