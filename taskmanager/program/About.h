// The about box TfrmAbout: the product, its version and its contact points,
// which open in the user's browser and mail program.
#ifndef KESTROVANE_ABOUT_H
#define KESTROVANE_ABOUT_H

#include "winui/button.h"
#include "winui/edit.h"
#include "winui/form.h"
#include "winui/image.h"
#include "winui/label.h"
#include "winui/panel.h"

#include <functional>

// A read-only line styled as a link: no border, the dialog's colour, blue
// underlined text, the hand cursor; a click runs onClick.
class TLinkEdit : public winui::Edit {
public:
    ~TLinkEdit() override;
    void create(winui::Window &parent, const winui::Bounds &bounds);

    std::function<void()> onClick;

    HBRUSH handleCtlColor(HDC dc) override;

protected:
    LRESULT controlMessage(UINT msg, WPARAM wp, LPARAM lp, bool &handled) override;

private:
    HFONT underlined_ = nullptr;
    bool pressed_ = false;
};

class TfrmAbout : public winui::Form {
public:
    // Created hidden; owner may be nullptr.
    explicit TfrmAbout(winui::Form *owner = nullptr);

    void FormShow();
    void btnOkClick();
    void edtHomepageClick();
    void edtEmailClick();

    winui::Panel pnlProduct;
    winui::Image imgIcon;
    winui::Label lblProduct;
    winui::Label lblProductName;
    winui::Label lblVersion;
    winui::Label lblVersionNumber;
    winui::Panel pnlContacts;
    winui::Label lblContacts;
    winui::Label lblInternet;
    TLinkEdit edtHomepage;
    winui::Label lblEmail;
    TLinkEdit edtEmail;
    winui::Panel pnlMsg;
    winui::Button btnOk;
};

// Shows the about box modally, owned by and centred over the application's
// main window, and frees it.
void ShowAbout();

#endif
