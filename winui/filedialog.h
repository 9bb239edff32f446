// File-open and file-save dialogs. Execute goes through the seam of modal.h:
// a test sets fileName and answers IDOK, or answers IDCANCEL.
#ifndef WINUI_FILEDIALOG_H
#define WINUI_FILEDIALOG_H

#include <string>

namespace winui {

class Form;

struct FileDialogSettings {
    // "Name (*.x)|*.x|Other (*.y)|*.y": pairs of caption and pattern.
    std::string filter{};
    int filterIndex = 1; // 1-based
    std::string defaultExt{};
    std::string title{};
};
using OpenDialogSettings = FileDialogSettings;

class FileDialog {
public:
    virtual ~FileDialog() = default;
    void create(const FileDialogSettings &settings) { settings_ = settings; }
    const FileDialogSettings &settings() const { return settings_; }

    // True when the user chose a file; fileName is then its full path. The
    // name set before is offered in the dialog.
    bool execute(Form *owner);
    std::string fileName;

protected:
    virtual bool forSaving() const = 0;

private:
    FileDialogSettings settings_;
};

class OpenDialog : public FileDialog {
protected:
    bool forSaving() const override { return false; }
};

// Picks a file to write; an existing file is taken without a question.
class SaveDialog : public FileDialog {
protected:
    bool forSaving() const override { return true; }
};

} // namespace winui

#endif
