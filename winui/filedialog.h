// File-open dialog. Execute goes through the seam of modal.h: a test sets
// fileName and answers IDOK, or answers IDCANCEL.
#ifndef WINUI_FILEDIALOG_H
#define WINUI_FILEDIALOG_H

#include <string>

namespace winui {

class Form;

struct OpenDialogSettings {
    // "Name (*.x)|*.x|Other (*.y)|*.y": pairs of caption and pattern.
    std::string filter;
    int filterIndex = 1; // 1-based
    std::string defaultExt;
    std::string title;
};

class OpenDialog {
public:
    void create(const OpenDialogSettings &settings) { settings_ = settings; }
    const OpenDialogSettings &settings() const { return settings_; }

    // True when the user chose a file; fileName is then its full path.
    bool execute(Form *owner);
    std::string fileName;

private:
    OpenDialogSettings settings_;
};

} // namespace winui

#endif
