// The one seam through which every message box, modal form and file dialog of
// the programs passes.
//
// A test reads and answers them by installing a hook:
//
//     winui::SetModalHook([&](winui::ModalRequest &req) {
//         // req.kind: Box (a message box), Form, OpenDialog or SaveDialog
//         // Box: req.caption, req.text, req.icon, req.buttons, req.defaultAnswer
//         // Form: req.form is created (hidden); fill its controls, then return the
//         //       modal result (IDOK, IDCANCEL, ...), as pressing its button would
//         // Open/SaveDialog: set req.dialog->fileName and return IDOK, or IDCANCEL
//         return IDYES;
//     });
//
// The answer is the id the real box would have returned: IDOK, IDYES or IDNO
// for boxes (IDNO is what Escape gives a Yes/No box). With no hook installed
// the real MessageBoxA, modal loop or GetOpenFileNameA runs. See
// testsupport/modal_script.h for a recorder that queues answers.
#ifndef WINUI_MODAL_H
#define WINUI_MODAL_H

#include <functional>
#include <string>

namespace winui {

class Form;
class FileDialog;

enum class ModalKind { Box, Form, OpenDialog, SaveDialog };
enum class BoxIcon { None, Information, Warning, Error, Question };
enum class BoxButtons { Ok, YesNo };

struct ModalRequest {
    ModalKind kind = ModalKind::Box;
    std::string caption;
    std::string text;
    BoxIcon icon = BoxIcon::None;
    BoxButtons buttons = BoxButtons::Ok;
    int defaultAnswer = 0;        // the button Enter presses: IDOK or IDYES
    int escapeAnswer = 0;         // what Escape or closing the box answers
    Form *form = nullptr;         // ModalKind::Form
    FileDialog *dialog = nullptr; // ModalKind::OpenDialog and SaveDialog
};

using ModalHook = std::function<int(ModalRequest &)>;

// Installs the hook (an empty one restores the real windows).
void SetModalHook(ModalHook hook);
bool HasModalHook();
// Hands the request to the hook; only valid while HasModalHook().
int CallModalHook(ModalRequest &req);

// How many of the program's own modal windows are open now: boxes, modal
// forms, file dialogs, property sheets and pop-up menus, each counted from
// its opening until it has closed (a hook's answer counts while it is given).
// Each runs a message loop of its own, where timers and posted calls go on:
// a handler there can tell that the user still has a window to answer.
int OpenModalWindows();

// Counts one modal window open for the lifetime of the object.
class ModalWindowOpen {
public:
    ModalWindowOpen();
    ~ModalWindowOpen();
    ModalWindowOpen(const ModalWindowOpen &) = delete;
    ModalWindowOpen &operator=(const ModalWindowOpen &) = delete;
};

} // namespace winui

#endif
