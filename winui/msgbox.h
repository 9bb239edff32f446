// Message boxes: the plain box captioned with the application title, and the
// information, warning, error and confirmation boxes with their own captions
// and icons. All go through the seam of modal.h.
#ifndef WINUI_MSGBOX_H
#define WINUI_MSGBOX_H

#include "winui/modal.h"

#include <string>

namespace winui {

// The kind of a message dialog: it gives the caption and the icon.
enum class DlgType { Information, Warning, Error, Confirmation };

// Caption "Information", "Warning", "Error" or "Confirm"; icon of the kind;
// Yes/No boxes have Yes as the default and Escape answering No. Returns IDOK,
// IDYES or IDNO.
int MessageDlg(const std::string &text, DlgType type, BoxButtons buttons);

// One-button boxes of each kind.
void ShowInformation(const std::string &text);
void ShowWarning(const std::string &text);
void ShowErrorBox(const std::string &text);
// Kestrovane's confirmation: "Confirm", question icon, Yes/No; true on Yes.
bool Confirm(const std::string &text);
// Plain box: no icon, "OK", the application title as caption.
void ShowMessage(const std::string &text);

// Lower level: shows any box described by req (kind Box) and returns
// the answer. The owner is the thread's active window.
int ShowBox(ModalRequest &req);

} // namespace winui

#endif
