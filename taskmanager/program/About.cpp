/*
 * Builds the About dialog: a product panel with icon, name and version, a contacts panel whose two
 * read-only edits act as links, and an OK button. TLinkEdit makes an edit look like a link, with
 * its own underlined font, blue text on the button face and a hand cursor. It calls onClick on a
 * mouse press and release inside it, or on a non-repeated Enter or Space. The dialog's handlers
 * pass the home page, or mailto: plus the e-mail address, to the shell. ShowAbout shows the dialog
 * modally over the main form and frees it when it closes.
 */
#include "taskmanager/program/About.h"

#include "taskmanager/program/FormStyle.h"
#include "taskmanager/program/uLinks.h"
#include "winui/app.h"

#include <shellapi.h>

#include <memory>

static const COLORREF LinkBlue = RGB(0, 0, 255);

// The font is detached from the window before it is deleted, so an edit that still exists never
// refers to a freed font.
TLinkEdit::~TLinkEdit() {
    if (HWND h = hwnd(); h && IsWindow(h))
        SendMessageA(h, WM_SETFONT, 0, FALSE);
    if (underlined_)
        DeleteObject(underlined_);
}

void TLinkEdit::create(winui::Window &parent, const winui::Bounds &bounds) {
    winui::EditSettings s;
    s.bounds = bounds;
    s.readOnly = true;
    winui::Edit::create(parent, s);
    // The client edge is removed so the edit reads as plain text. SWP_FRAMECHANGED makes the style
    // change take effect.
    SetWindowLongPtrA(hwnd(), GWL_EXSTYLE,
                      GetWindowLongPtrA(hwnd(), GWL_EXSTYLE) & ~WS_EX_CLIENTEDGE);
    SetWindowPos(hwnd(), nullptr, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    LOGFONTA lf{};
    // Copies the parent's font and turns on underline only. The new font belongs to this object
    // and is freed in the destructor.
    GetObjectA(parent.font(), sizeof lf, &lf);
    lf.lfUnderline = TRUE;
    underlined_ = CreateFontIndirectA(&lf);
    SendMessageA(hwnd(), WM_SETFONT, reinterpret_cast<WPARAM>(underlined_), FALSE);
}

HBRUSH TLinkEdit::handleCtlColor(HDC dc) {
    SetTextColor(dc, LinkBlue);
    // The background matches the button face, so the edit blends into its panel.
    SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
    return GetSysColorBrush(COLOR_BTNFACE);
}

LRESULT TLinkEdit::controlMessage(UINT msg, WPARAM wp, LPARAM lp, bool &handled) {
    switch (msg) {
    case WM_SETCURSOR:
        SetCursor(LoadCursor(nullptr, IDC_HAND));
        handled = true;
        return TRUE;
    case WM_GETDLGCODE: {
        // Without DLGC_HASSETSEL the dialog keys do not select the whole
        // address when the focus arrives. Enter opens the link rather than
        // pressing the default button.
        handled = true;
        LRESULT code = defaultMessage(msg, wp, lp) & ~DLGC_HASSETSEL;
        const MSG *m = reinterpret_cast<const MSG *>(lp);
        if (m && (m->message == WM_KEYDOWN || m->message == WM_CHAR) && m->wParam == VK_RETURN)
            code |= DLGC_WANTMESSAGE;
        return code;
    }
    case WM_KEYDOWN:
        // Enter or Space opens the link as a click does, once per stroke.
        if (wp == VK_RETURN || wp == VK_SPACE) {
            handled = true;
            // Bit 30 of lParam is set on auto-repeat, so holding the key opens the link only once.
            const bool repeat = (lp & (1 << 30)) != 0;
            if (!repeat && onClick)
                onClick();
            return 0;
        }
        break;
    case WM_CHAR:
        // They open the link: no text of theirs reaches the edit.
        if (wp == '\r' || wp == ' ') {
            handled = true;
            return 0;
        }
        break;
    case WM_LBUTTONDOWN:
        // Marks a press that began on this edit; a release counts as a click only after such a
        // press.
        pressed_ = true;
        break;
    case WM_LBUTTONUP: {
        LRESULT r = defaultMessage(msg, wp, lp);
        handled = true;
        RECT client{};
        GetClientRect(hwnd(), &client);
        // Cast to short so positions left of or above the edit come out negative and fall outside
        // the client rectangle.
        POINT at{static_cast<short>(LOWORD(lp)), static_cast<short>(HIWORD(lp))};
        bool click = pressed_ && PtInRect(&client, at);
        pressed_ = false;
        if (click && onClick)
            onClick();
        return r;
    }
    }
    return winui::Edit::controlMessage(msg, wp, lp, handled);
}

TfrmAbout::TfrmAbout(winui::Form *owner) {
    create(DialogFormSettings("TfrmAbout", "About", 388, 240, owner));

    winui::PanelSettings ps;
    ps.border = true;
    ps.bounds = {8, 8, 372, 81};
    pnlProduct.create(*this, ps);
    imgIcon.create(pnlProduct, {.bounds = {16, 19, 41, 41}, .stretch = true});
    imgIcon.loadIcon("MAINICON");
    winui::LabelSettings ls;
    ls.caption = "Product:";
    ls.bounds = {80, 22, 60, 14};
    lblProduct.create(pnlProduct, ls);
    ls.caption = "Version:       ";
    ls.bounds = {80, 44, 60, 14};
    lblVersion.create(pnlProduct, ls);
    ls.caption = "Kestrovane";
    ls.bounds = {140, 22, 200, 14};
    ls.color = LinkBlue;
    lblProductName.create(pnlProduct, ls);
    ls.caption = "2.6";
    ls.bounds = {140, 44, 200, 14};
    // Clears the blue set for the product name, so the version number does not take it.
    ls.color = CLR_INVALID;
    lblVersionNumber.create(pnlProduct, ls);

    ps.bounds = {8, 97, 372, 101};
    pnlContacts.create(*this, ps);
    ls = winui::LabelSettings();
    ls.caption = "Contact points:";
    ls.bounds = {16, 14, 200, 14};
    ls.bold = true;
    lblContacts.create(pnlContacts, ls);
    // Reset again so that only the heading is bold.
    ls = winui::LabelSettings();
    ls.caption = "Internet: ";
    ls.bounds = {32, 42, 60, 14};
    lblInternet.create(pnlContacts, ls);
    edtHomepage.create(pnlContacts, {96, 42, 260, 16});
    edtHomepage.setText(HomePageAddress);
    ls.caption = "E-mail:";
    ls.bounds = {32, 68, 60, 14};
    lblEmail.create(pnlContacts, ls);
    edtEmail.create(pnlContacts, {96, 68, 260, 16});
    edtEmail.setText(SupportEmailAddress);

    MakeButtonStrip(pnlMsg, *this, 34);
    winui::ButtonSettings bs;
    bs.caption = "&OK";
    bs.bounds = {305, 4, 75, 25};
    bs.isDefault = true;
    btnOk.create(pnlMsg, bs);

    btnOk.onClick = [this] { btnOkClick(); };
    edtHomepage.onClick = [this] { edtHomepageClick(); };
    edtEmail.onClick = [this] { edtEmailClick(); };
    onShow = [this] { FormShow(); };
    doCreate();
}

void TfrmAbout::FormShow() {
    // Focus starts on OK instead of the first link edit.
    btnOk.setFocus();
}

void TfrmAbout::btnOkClick() {
    close();
}

// The shell's answer is not looked at: a link that does not open leaves
// the box as it is.
static void OpenLink(HWND owner, const std::string &address) {
    ShellExecuteA(owner, "open", address.c_str(), nullptr, nullptr, SW_SHOW);
}

void TfrmAbout::edtHomepageClick() {
    OpenLink(hwnd(), HomePageAddress);
}

void TfrmAbout::edtEmailClick() {
    OpenLink(hwnd(), std::string("mailto:") + SupportEmailAddress);
}

void ShowAbout() {
    // The unique_ptr frees the dialog once showModal returns.
    auto form = std::make_unique<TfrmAbout>(winui::app().mainForm());
    form->showModal();
}
