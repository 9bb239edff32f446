/*
 * Runs the system open or save dialog, or passes the request to the modal hook when one is set, so
 * that tests answer without a window; fileName is overwritten only when a file is chosen.
 */
#include "winui/filedialog.h"

#include "winui/form.h"
#include "winui/modal.h"

#include <commdlg.h>
#include <windows.h>

namespace winui {

bool FileDialog::execute(Form *owner) {
    ModalRequest req;
    req.kind = forSaving() ? ModalKind::SaveDialog : ModalKind::OpenDialog;
    req.caption = settings_.title;
    req.dialog = this;
    req.escapeAnswer = IDCANCEL;
    // Declared before the hook check, so it lives until the return on both the hook path and the
    // dialog path.
    ModalWindowOpen open;
    if (HasModalHook())
        return CallModalHook(req) == IDOK;

    std::string filter = settings_.filter;
    // The API takes NUL-separated caption and pattern pairs ended by a double NUL: "A (*.a)|*.a"
    // becomes "A (*.a)\0*.a\0\0".
    for (char &c : filter)
        if (c == '|')
            c = '\0';
    filter.append(2, '\0');
    char file[MAX_PATH] = {};
    // A longer name is cut to MAX_PATH-1 characters and NUL-terminated.
    lstrcpynA(file, fileName.c_str(), MAX_PATH);
    OPENFILENAMEA ofn{};
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = owner ? owner->hwnd() : GetActiveWindow();
    ofn.lpstrFilter = filter.c_str();
    ofn.nFilterIndex = static_cast<DWORD>(settings_.filterIndex);
    ofn.lpstrFile = file;
    ofn.nMaxFile = MAX_PATH;
    ofn.lpstrTitle = settings_.title.empty() ? nullptr : settings_.title.c_str();
    ofn.lpstrDefExt = settings_.defaultExt.empty() ? nullptr : settings_.defaultExt.c_str();
    ofn.Flags = OFN_EXPLORER | OFN_HIDEREADONLY | OFN_ENABLESIZING;
    BOOL chosen = forSaving() ? GetSaveFileNameA(&ofn) : GetOpenFileNameA(&ofn);
    if (!chosen)
        return false;
    fileName = file;
    return true;
}

} // namespace winui
