// The task wizard under Wine, driven as a user would: texts set through the
// controls (their change handlers fire), buttons clicked, keys posted to the
// focused control; boxes answered through the modal seam.
#include "taskmanager/program/uTask.h"

#include "taskmanager/program/WizardTestSteps.h"
#include "taskmanager/scheduler/ListViewRows.h"
#include "taskmanager/scheduler/SchedulerTestFixture.h"
#include "taskmanager/taskfiles/uTaskFormat.h"
#include "taskmanager/taskfiles/uTaskIni.h"
#include "taskmanager/taskfiles/uTaskSecrets.h"
#include "testsupport/modal_script.h"
#include "testsupport/tempfolder.h"
#include "testsupport/test_input.h"
#include "testsupport/window_pixels.h"
#include "testsupport/window_texts.h"
#include "winui/app.h"
#include "winui/focus.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using winui_test::OnScreen;
using winui_test::PressAlt;
using winui_test::PressKey;
using winui_test::ShowInFront;
using winui_test::TypeChars;

namespace {

class Wizard : public ::testing::Test {
protected:
    // Every test starts with Tasks and Log folders under a fresh temporary folder and a new wizard
    // whose work folder points there. Loops later in this file call SetUp again in the same test,
    // which replaces the wizard but keeps the same folder.
    void SetUp() override {
        MakeFolder(dir.path() + "\\Tasks");
        MakeFolder(dir.path() + "\\Log");
        w = std::make_unique<TfrmTask>(nullptr);
        w->Context.WorkDir = dir.path() + "\\";
        // No scheduler store: the schedule list is only filled by hand here, and nothing reaches a
        // job.
        w->Context.Schedule = nullptr;
        // Every draw the wizard makes yields 7, so each ID it draws in this fixture comes out the
        // same.
        w->Context.Draw = [](unsigned) { return 7u; };
    }
    // Loops call TearDown by hand so that each wizard is destroyed before the next SetUp builds
    // another.
    void TearDown() override { w.reset(); }

    winui::TabSheet *page() const { return w->pcTask.activePage(); }
    // A click runs the check of the page in front. The wizard then moves on, stays with a box, or
    // finishes on the last page.
    void next() { w->btnNext.click(); }
    // A task that passes every page.
    void fill() {
        // Only the required fields of Start, General and Network get values; every other field
        // keeps its default.
        w->edtTaskName.setText("Peap run");
        w->edtSecret.setText("testing123");
        w->edtSSID.setText("lab");
        w->edtIdentity.setText("user");
        w->edtPassword.setText("pw");
    }
    // Goes forward only. The target must lie after the current page, and every page before it must
    // pass its check, as fill() ensures. Otherwise the loop never ends.
    void toPage(winui::TabSheet *target) {
        while (page() != target)
            next();
    }

    TempFolder dir;
    // Records every box the wizard shows (seen) and gives each the answer set through answer().
    winui::ModalScript script;
    std::unique_ptr<TfrmTask> w;
};

TEST_F(Wizard, OpensOnStartWithBothButtonsDisabledUntilANameIsTyped) {
    // Each page control opens on its first page: the outer one and the three inner ones.
    EXPECT_EQ(page(), &w->tsStart);
    EXPECT_EQ(w->pcGeneral.activePage(), &w->TabSheet1);
    EXPECT_EQ(w->pcNetwork.activePage(), &w->tsNetworkGeneral);
    EXPECT_EQ(w->pcPhase.activePage(), &w->tsPhase2);
    EXPECT_FALSE(w->btnBack.enabled());
    EXPECT_FALSE(w->btnNext.enabled());
    EXPECT_EQ(w->btnNext.caption(), "&Next >");
    // The outer tabs stay hidden, so the user moves only with Back and Next.
    for (int i = 0; i < w->pcTask.pageCount(); ++i)
        EXPECT_FALSE(w->pcTask.page(i)->tabVisible());
    RECT r{};
    GetWindowRect(w->hwnd(), &r);
    // The window height is checked in pixels, frame included.
    EXPECT_EQ(r.bottom - r.top, 370);
    // Defaults.
    EXPECT_EQ(w->edtIP.text(), "127.0.0.1");
    EXPECT_EQ(w->sePort.text(), "1812");
    EXPECT_EQ(w->edtSecret.text(), "plomek"); // the installation's Kestrovane.ini
    EXPECT_EQ(w->seCount.text(), "0");
    EXPECT_EQ(w->seTimeout.text(), "30");
    EXPECT_EQ(w->edtConnectInfo.text(), "CONNECT 11Mbps 802.11b");
    EXPECT_EQ(w->edtM.text(), "02:00:00:00:00:01");
    EXPECT_EQ(w->mmoComments.text(), "Type your comments here...");
    EXPECT_EQ(w->cbxEAP.text(), "MD5");
    EXPECT_EQ(w->cbxKey_mgmt.text(), "WPA-EAP");
    EXPECT_FALSE(w->cbxPEAPVer.enabled());
    EXPECT_TRUE(w->rbManually.checked());
    EXPECT_FALSE(w->btnSche.enabled());
    EXPECT_EQ(w->btnSche.caption(), "Add Schedule...");
    // One character in the task name is enough for Next on Start.
    w->edtTaskName.setText("a");
    EXPECT_TRUE(w->btnNext.enabled());
}

// Every text of the wizard, read from its live controls, against its tables
// word for word: each field with the label beside it, its default, its length
// limit and its list's items in order; the tips, groups, boxes and buttons.
TEST_F(Wizard, TextsAreThoseOfItsTables) {
    using namespace winui_test;
    // Each row reads the text straight from the window handle, so it checks what the user sees,
    // not a member's copy.
    TfrmTask &f = *w;
    EXPECT_EQ(TextOf(f.hwnd()), "Task Properties");

    // The pages' tabs are never shown: their captions are the pages'.
    std::vector<std::string> pages;
    for (int i = 0; i < f.pcTask.pageCount(); ++i)
        pages.push_back(f.pcTask.page(i)->caption());
    EXPECT_EQ(pages, std::vector<std::string>({"Start", "General Options", "Network Options",
                                               "Phase Parameters", "Scheduler"}));
    // Each inner page control with its tab captions, left to right.
    const struct {
        const winui::PageControl &tabs;
        std::vector<std::string> captions;
    } innerTabs[] = {
        {f.pcGeneral, {"Server", "Other"}},
        {f.pcNetwork, {"Network General Parameters", "Network Other Parameters"}},
        {f.pcPhase, {"Phase2", "Phase1"}},
    };
    for (const auto &t : innerTabs)
        EXPECT_EQ(TabCaptions(t.tabs.hwnd()), t.captions);
    EXPECT_EQ(ColumnCaptions(f.lvSche.hwnd()),
              std::vector<std::string>({"Description", "TaskScheName"}));

    // NoEdit rows skip the length check. NoLimit rows need a limit at least UnlimitedText, and a
    // positive value must match exactly.
    const int NoEdit = -1, NoLimit = 0;
    const std::string blobTip =
        "Tip:A named configuration blob can be used by setting this to blob://<blob name>";
    const std::vector<std::string> innerEap = {"EAP-MD5", "EAP-TLS", "EAP-MSCHAPV2", "EAP-GTC",
                                               "EAP-OTP", "EAP-SIM", "EAP-AKA"};
    // The TTLS inner list is the four non-EAP methods followed by the seven EAP ones, eleven items
    // in all, in that order.
    std::vector<std::string> innerTtls = {"PAP", "CHAP", "MSCHAP", "MSCHAPv2"};
    innerTtls.insert(innerTtls.end(), innerEap.begin(), innerEap.end());
    // Rows may end early; the defaults then mean no edit limit, no list and no check box.
    const struct Row {
        const char *name;
        const winui::Control *label; // nullptr: the control carries its own caption
        const char *labelText;
        const winui::Control *control;
        std::string text; // caption, default value or selected item
        int limit = NoEdit;
        std::vector<std::string> items = {};
        int checked = -1; // a box's state; -1: no box
    } rows[] = {
        // Start.
        {"edtTaskName", &f.lblTaskName, "&Task Name: ", &f.edtTaskName, "", 64},
        {"edtCreator", &f.lblCreator, "&Creator:", &f.edtCreator, "", 64},
        {"mmoComments", &f.lblComments, "C&omments:", &f.mmoComments, "Type your comments here...",
         512},
        // Server.
        {"edtIP", &f.lblIP, "IP address of the authentication server:", &f.edtIP, "127.0.0.1",
         NoLimit},
        {"sePort", &f.lblPort, "UDP port of the authentication server:", &f.sePort, "1812",
         NoLimit},
        {"edtSecret", &f.lblSecret, "Shared secret with the authentication server:", &f.edtSecret,
         "plomek", NoLimit},
        // Other.
        {"edtClientIP", &f.lblClientIP, "IP address of the client:", &f.edtClientIP, "", NoLimit},
        {"client IP tip", nullptr, nullptr, &f.lblClientIPTip,
         "Tip: If not set, select automatically"},
        {"seCount", &f.lblCount, "Number of re-authentications:", &f.seCount, "0", NoLimit},
        {"seTimeout", &f.lblTimeout, "Timeout in seconds:", &f.seTimeout, "30", NoLimit},
        {"edtConnectInfo", &f.lblConnectInfo, "RADIUS Connect-Info:", &f.edtConnectInfo,
         "CONNECT 11Mbps 802.11b", NoLimit},
        {"edtM", &f.lblM, "Client MAC address(Calling-Station-Id):", &f.edtM, "02:00:00:00:00:01",
         17},
        {"chk_n", &f.lbl_n, "No MPPE keys expected:", &f.chk_n, "", NoEdit, {}, 0},
        // Network General Parameters.
        {"edtSSID", &f.lblSSID, "SSID(Network name):", &f.edtSSID, "", NoLimit},
        {"cbxKey_mgmt",
         &f.lblKey_mgmt,
         "Authentication:",
         &f.cbxKey_mgmt,
         "WPA-EAP",
         NoEdit,
         {"WPA-EAP", "IEEE8021X"}},
        {"cbxEAP",
         &f.lblEAP,
         "EAP method:",
         &f.cbxEAP,
         "MD5",
         NoEdit,
         {"MD5", "MSCHAPV2", "OTP", "GTC", "TLS", "PEAP", "TTLS", "LEAP"}},
        {"edtIdentity", &f.lblIdentity, "Identity:", &f.edtIdentity, "", NoLimit},
        {"edtAnonymous_identity", &f.lblAnonymous, "Anonymous identity:", &f.edtAnonymous_identity,
         "", NoLimit},
        {"anonymous identity tip", nullptr, nullptr, &f.lblAnonymousTip,
         "Tip:to be used as the unencrypted identity with EAP types that support different "
         "tunnelled identity. If not set, the identity field will be used for both unencrypted "
         "and protected fields."},
        {"edtPassword", &f.lblPassword, "Password:", &f.edtPassword, "", NoLimit},
        {"password tip", nullptr, nullptr, &f.lblPasswordTip,
         "Tip:This field can include either the plaintext password (using ASCII or hex string) "
         "or a NtPasswordHash (16-byte MD4 hash of password) in hash:<32 hex digits> format"},
        // Network Other Parameters.
        {"edtCa_cert", &f.lblCa_cert, "CA certificate:", &f.edtCa_cert, "", NoLimit},
        {"CA certificate tip", nullptr, nullptr, &f.lblCa_certTip,
         "Tip:Can be loaded from the system certificate store by setting this to "
         "cert_store://<name>e.g., \"cert_store://CA\" or \"cert_store://ROOT\""},
        {"edtclient_cert", &f.lblclient_cert, "Client certificate:", &f.edtclient_cert, "",
         NoLimit},
        {"client certificate tip", nullptr, nullptr, &f.lblclient_certTip, blobTip},
        {"edtprivate_key", &f.lblprivate_key, "Client private key:", &f.edtprivate_key, "",
         NoLimit},
        {"private key tip", nullptr, nullptr, &f.lblprivate_keyTip, blobTip},
        {"edtprivate_key_passwd", &f.lblprivate_key_passwd,
         "Password for private key file:", &f.edtprivate_key_passwd, "", NoLimit},
        // Phase2.
        {"gbPhase2", nullptr, nullptr, &f.gbPhase2,
         "Phase2 (inner authentication with TLS tunnel) parameters configuration"},
        {"cbxEAP_PEAP", &f.lblInnerAuth, "Inner auth:", &f.cbxEAP_PEAP, "EAP-MD5", NoEdit,
         innerEap},
        {"cbxEAP_TTLS", &f.lblInnerAuth, "Inner auth:", &f.cbxEAP_TTLS, "PAP", NoEdit, innerTtls},
        {"edtca_cert2", &f.lblca_cert2, "CA certificate 2:", &f.edtca_cert2, "", NoLimit},
        {"edtclient_cert2", &f.lblclient_cert2, "Client certificate 2:", &f.edtclient_cert2, "",
         NoLimit},
        {"edtprivate_key2", &f.lblprivate_key2, "Client private key 2:", &f.edtprivate_key2, "",
         NoLimit},
        {"edtprivate_key2_passwd", &f.lblprivate_key2_passwd,
         "Password for private key 2:", &f.edtprivate_key2_passwd, "", NoLimit},
        // Phase1.
        {"GroupBox1", nullptr, nullptr, &f.GroupBox1,
         "Phase1 (outer authentication, i.e., TLS tunnel) parameters configuration"},
        {"chkpeapver", nullptr, nullptr, &f.chkpeapver, "PEAP version = ", NoEdit, {}, 0},
        {"cbxPEAPVer", nullptr, nullptr, &f.cbxPEAPVer, "0", NoEdit, {"0", "1"}},
        {"chkpeaplabel", nullptr, nullptr, &f.chkpeaplabel, "PEAP label = ", NoEdit, {}, 0},
        {"cbxpeaplabel",
         nullptr,
         nullptr,
         &f.cbxpeaplabel,
         "Using old label, \"client EAP encryption\"",
         NoEdit,
         {"Using old label, \"client EAP encryption\"",
          "Using new label, \"client PEAP encryption\""}},
        {"chkpeap_outer_success",
         nullptr,
         nullptr,
         &f.chkpeap_outer_success,
         "Terminate PEAP authentication on tunneled EAP-Success",
         NoEdit,
         {},
         0},
        {"chkinclude_tls_length",
         nullptr,
         nullptr,
         &f.chkinclude_tls_length,
         "Include TLS Message Length field in all TLS messages even if they are not fragmented.",
         NoEdit,
         {},
         0},
        {"chkresult_ind",
         nullptr,
         nullptr,
         &f.chkresult_ind,
         "Enable EAP-SIM and EAP-AKA to use protected result indication.",
         NoEdit,
         {},
         0},
        {"chksim_min_num_chal",
         nullptr,
         nullptr,
         &f.chksim_min_num_chal,
         "Configure EAP-SIM to require three challenges (by default, it accepts 2 or 3). ",
         NoEdit,
         {},
         0},
        {"chkcrypto_binding",
         nullptr,
         nullptr,
         &f.chkcrypto_binding,
         "Control PEAPv0 cryptobinding behavior =",
         NoEdit,
         {},
         0},
        {"cbxcrypto_binding",
         nullptr,
         nullptr,
         &f.cbxcrypto_binding,
         "0: Do not use cryptobinding",
         NoEdit,
         {"0: Do not use cryptobinding", "1: Use cryptobinding if server supports it",
          "2: Require cryptobinding"}},
        // Scheduler ("Eidt Schedule..." once a job is listed: WizardScheduler).
        {"rbManually", nullptr, nullptr, &f.rbManually, "Run task manually", NoEdit, {}, 1},
        {"rbSche", nullptr, nullptr, &f.rbSche, "Schedule a task", NoEdit, {}, 0},
        {"btnSche", nullptr, nullptr, &f.btnSche, "Add Schedule..."},
        // Bottom strip.
        {"btnBack", nullptr, nullptr, &f.btnBack, "< &Back"},
        {"btnNext", nullptr, nullptr, &f.btnNext, "&Next >"},
        {"btnCancel", nullptr, nullptr, &f.btnCancel, "Cancel"},
    };
    // For each control: its text, then the label's text and place, then the length limit, the list
    // items and the check state, each only where the row gives one.
    for (const Row &r : rows) {
        SCOPED_TRACE(r.name);
        const HWND control = r.control->hwnd();
        EXPECT_EQ(TextOf(control), r.text);
        if (r.label) {
            EXPECT_EQ(TextOf(r.label->hwnd()), r.labelText);
            // Beside tells whether the label sits next to the control.
            EXPECT_TRUE(Beside(r.label->hwnd(), control));
        }
        if (r.limit > 0) {
            EXPECT_EQ(TextLimit(control), static_cast<UINT>(r.limit));
        } else if (r.limit == NoLimit) {
            EXPECT_GE(TextLimit(control), UnlimitedText);
        }
        if (!r.items.empty()) {
            EXPECT_EQ(ComboItems(control), r.items);
        }
        // BM_GETCHECK gives 0 for a clear box and 1 for a checked one, matching the row's checked
        // value.
        if (r.checked >= 0) {
            EXPECT_EQ(SendMessageA(control, BM_GETCHECK, 0, 0), r.checked);
        }
    }
}

TEST_F(Wizard, PageFlowWithNextAndBack) {
    fill();
    // Pairs each page, reached by a member pointer, with the caption Next must show there; only
    // the Scheduler page reads "&Finish".
    const std::pair<winui::TabSheet TfrmTask::*, const char *> pages[] = {
        {&TfrmTask::tsGeneral, "&Next >"},
        {&TfrmTask::tsNetwork, "&Next >"},
        {&TfrmTask::tsPhase, "&Next >"},
        {&TfrmTask::tsSche, "&Finish"}};
    for (const auto &p : pages) {
        next();
        EXPECT_EQ(page(), &((*w).*p.first));
        EXPECT_EQ(w->btnNext.caption(), p.second);
        EXPECT_TRUE(w->btnBack.enabled());
        EXPECT_TRUE(w->btnNext.enabled());
    }
    // No page refused, so no box was shown.
    EXPECT_TRUE(script.seen().empty());
    // Back all the way: Next reads "&Next >" and is enabled on each page.
    const winui::TabSheet TfrmTask::*back[] = {&TfrmTask::tsPhase, &TfrmTask::tsNetwork,
                                               &TfrmTask::tsGeneral, &TfrmTask::tsStart};
    for (auto p : back) {
        w->btnBack.click();
        EXPECT_EQ(page(), &((*w).*p));
        EXPECT_EQ(w->btnNext.caption(), "&Next >");
        EXPECT_TRUE(w->btnNext.enabled());
        // Back is disabled only on Start, the first page.
        EXPECT_EQ(w->btnBack.enabled(), p != &TfrmTask::tsStart);
    }
    // 0 means the wizard is still open; Back never closes it.
    EXPECT_EQ(w->modalResult(), 0);
}

// BS_TYPEMASK isolates the button type, and only BS_DEFPUSHBUTTON draws the default border.
bool HasDefaultBorder(const winui::Button &b) {
    return (GetWindowLongPtrA(b.hwnd(), GWL_STYLE) & BS_TYPEMASK) == BS_DEFPUSHBUTTON;
}

// However Next or Back is pressed, the user goes on in the first field of
// the page shown (never on Cancel, where a second Space would close the
// wizard), and the default border is back on Next alone.
TEST_F(Wizard, NextAndBackHoweverPressedLeaveTheFocusOnTheShownPage) {
    // The ways to press: Enter in a field, Space on a focused button, a mouse click, and the Alt
    // accelerators of Next and Back.
    enum Press { Enter, Space, Click, AltN, AltB };
    using Pick = std::function<HWND(TfrmTask &)>;
    // from is the page in front before the press, method the EAP method chosen, start the control
    // focused before the press, shown the page expected after it, and focused the control expected
    // to hold the focus.
    struct Case {
        const char *name;
        winui::TabSheet TfrmTask::*from;
        const char *method;
        Pick start;
        Press press;
        winui::TabSheet TfrmTask::*shown;
        Pick focused;
    };
    const Pick taskName = [](TfrmTask &t) { return t.edtTaskName.hwnd(); };
    const Pick ip = [](TfrmTask &t) { return t.edtIP.hwnd(); };
    const Pick ssid = [](TfrmTask &t) { return t.edtSSID.hwnd(); };
    const Pick next = [](TfrmTask &t) { return t.btnNext.hwnd(); };
    const Pick back = [](TfrmTask &t) { return t.btnBack.hwnd(); };
    const Pick phaseStrip = [](TfrmTask &t) { return t.pcPhase.hwnd(); };
    // The last case picks MD5, which has no tunnel. Its phase-2 fields are disabled, so the focus
    // lands on the Phase page strip itself.
    const Case cases[] = {
        {"Enter in a field", &TfrmTask::tsStart, "PEAP", taskName, Enter, &TfrmTask::tsGeneral, ip},
        {"Space on Next", &TfrmTask::tsStart, "PEAP", next, Space, &TfrmTask::tsGeneral, ip},
        {"click on Next", &TfrmTask::tsStart, "PEAP", next, Click, &TfrmTask::tsGeneral, ip},
        {"Alt+N on Back", &TfrmTask::tsGeneral, "PEAP", back, AltN, &TfrmTask::tsNetwork, ssid},
        {"Alt+B in a field", &TfrmTask::tsGeneral, "PEAP", ip, AltB, &TfrmTask::tsStart, taskName},
        {"Space on Back", &TfrmTask::tsNetwork, "PEAP", back, Space, &TfrmTask::tsGeneral, ip},
        {"click on Back to Start", &TfrmTask::tsGeneral, "PEAP", back, Click, &TfrmTask::tsStart,
         taskName},
        {"Space on Next to a Phase page without a tunnel", &TfrmTask::tsNetwork, "MD5", next, Space,
         &TfrmTask::tsPhase, phaseStrip},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh wizard per case, replacing the fixture's; its work folder is set again because a
        // new TfrmTask starts from the program's own.
        w = std::make_unique<TfrmTask>(nullptr);
        w->Context.WorkDir = dir.path() + "\\";
        w->Context.Schedule = nullptr;
        // Keys and clicks go to the foreground window, so the wizard must be shown in front.
        ShowInFront(w->hwnd());
        fill();
        // FindItem gives the method's index in the EAP list, here picked before Next checks
        // Network.
        w->cbxEAP.setItemIndex(FindItem(EapItems, c.method));
        toPage(&((*w).*c.from));
        SetFocus(c.start(*w));
        // Lets the focus change settle before the key or click arrives.
        winui::app().processMessages();
        switch (c.press) {
        case Enter:
            PressKey(VK_RETURN);
            break;
        case Space:
            PressKey(VK_SPACE);
            break;
        case Click:
            // (5, 5) lies inside the button, so the click lands on it.
            winui_test::ClickAt(c.start(*w), 5, 5);
            break;
        case AltN:
            winui_test::PressAlt('n');
            break;
        case AltB:
            winui_test::PressAlt('b');
            break;
        }
        EXPECT_EQ(page(), &((*w).*c.shown));
        EXPECT_EQ(GetFocus(), c.focused(*w));
        // The focused control must be one that can take the focus, not a hidden or disabled one.
        EXPECT_TRUE(winui::CanTakeFocus(GetFocus()));
        // After the press only Next keeps the default border.
        EXPECT_TRUE(HasDefaultBorder(w->btnNext));
        EXPECT_FALSE(HasDefaultBorder(w->btnBack));
        EXPECT_FALSE(HasDefaultBorder(w->btnCancel));
        EXPECT_EQ(w->modalResult(), 0) << "the wizard is still open";
    }
}

// The spin edits' arrows stay on screen however the field is used: the
// themed frame that the edit paints at each change of focus covered them.
TEST_F(Wizard, SpinEditArrowsStayShownThroughFocusTypingAndLeaving) {
    // Shown in front so that the pixels read from the screen are the wizard's.
    ShowInFront(w->hwnd());
    fill();
    toPage(&w->tsGeneral);
    struct Field {
        const char *name;
        winui::TabSheet TfrmTask::*tab;
        winui::SpinEdit TfrmTask::*spin;
    };
    // Each spin edit with the inner tab that holds it.
    const Field fields[] = {{"port", &TfrmTask::TabSheet1, &TfrmTask::sePort},
                            {"re-authentications", &TfrmTask::TabSheet2, &TfrmTask::seCount},
                            {"timeout", &TfrmTask::TabSheet2, &TfrmTask::seTimeout}};
    for (const Field &f : fields) {
        SCOPED_TRACE(f.name);
        // Bring the spin's tab to the front so that its arrows are on screen.
        w->pcGeneral.setActivePage(&((*w).*f.tab));
        winui::SpinEdit &spin = (*w).*f.spin;
        // Start with the spin unfocused, so the first capture is the plain look.
        w->btnBack.setFocus();
        // OnScreen reads the colours of the arrow area; each later step must show the same pixels.
        const std::vector<COLORREF> shown = OnScreen(spin.arrows());
        spin.setFocus();
        EXPECT_EQ(OnScreen(spin.arrows()), shown) << "focused";
        TypeChars("1");
        EXPECT_EQ(OnScreen(spin.arrows()), shown) << "typed into";
        PressKey(VK_TAB);
        EXPECT_EQ(OnScreen(spin.arrows()), shown) << "left";
    }
}

// A control of the wizard, named by its member.
using Field = std::function<winui::Control &(TfrmTask &)>;
// Turns a member pointer into a Field; the template takes any control type.
template <class C> Field In(C TfrmTask::*member) {
    return [member](TfrmTask &t) -> winui::Control & { return t.*member; };
}

// Each refusal, with the focus elsewhere on the page (on another inner tab
// where there is one) when Alt+N presses Next: the box names the field, the
// page and tab holding it come to the front, and the user is left in it.
TEST_F(Wizard, EveryRefusalShowsItsMessageOnItsPageAndTabAndLeavesTheUserInItsField) {
    // page is where the refusal happens, spoil breaks one field, and message is the expected box
    // text.
    struct Case {
        winui::TabSheet TfrmTask::*page;
        std::function<void(TfrmTask &)> spoil;
        const char *message;
        winui::TabSheet TfrmTask::*tab; // brought to the front, or null
        Field from;                     // focused when Next is pressed
        Field field;                    // focused after the box
    };
    // Most spoils put only blanks in the field. That leaves Next enabled, so the refusal comes
    // from the check itself, which trims the text to empty.
    const Case cases[] = {
        {&TfrmTask::tsStart, [](TfrmTask &t) { t.edtTaskName.setText("  \t "); },
         "The task name is empty!", nullptr, In(&TfrmTask::edtCreator), In(&TfrmTask::edtTaskName)},
        {&TfrmTask::tsGeneral, [](TfrmTask &t) { t.edtIP.setText(" "); },
         "The IP address of the authentication server is empty!", &TfrmTask::TabSheet1,
         In(&TfrmTask::sePort), In(&TfrmTask::edtIP)},
        {&TfrmTask::tsGeneral, [](TfrmTask &t) { t.sePort.setText(" "); },
         "The UDP port of the authentication server is empty!", &TfrmTask::TabSheet1,
         In(&TfrmTask::edtClientIP), In(&TfrmTask::sePort)},
        {&TfrmTask::tsGeneral, [](TfrmTask &t) { t.edtSecret.setText("  "); },
         "The shared secret with the authentication server is empty!", &TfrmTask::TabSheet1,
         In(&TfrmTask::chk_n), In(&TfrmTask::edtSecret)},
        {&TfrmTask::tsNetwork, [](TfrmTask &t) { t.edtSSID.setText(" "); }, "SSID is empty!",
         &TfrmTask::tsNetworkGeneral, In(&TfrmTask::edtPassword), In(&TfrmTask::edtSSID)},
        {&TfrmTask::tsNetwork, [](TfrmTask &t) { t.edtIdentity.setText(" "); },
         "Identity is empty!", &TfrmTask::tsNetworkGeneral, In(&TfrmTask::edtCa_cert),
         In(&TfrmTask::edtIdentity)},
        {&TfrmTask::tsNetwork, [](TfrmTask &t) { t.edtPassword.setText(" "); },
         "Password is empty!", &TfrmTask::tsNetworkGeneral, In(&TfrmTask::edtSSID),
         In(&TfrmTask::edtPassword)},
        {&TfrmTask::tsSche, [](TfrmTask &t) { t.rbSche.setChecked(true); },
         "The schedule method is empty!", nullptr, In(&TfrmTask::rbSche), In(&TfrmTask::lvSche)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.message);
        // A new wizard per case, in the fixture's same folder.
        SetUp();
        ShowInFront(w->hwnd());
        fill();
        toPage(&((*w).*c.page));
        c.spoil(*w);
        winui::Control &from = c.from(*w);
        // When the starting field sits on an inner tab, that tab comes to the front first. The
        // refusal must then bring the failing field's tab back.
        if (auto *sheet = dynamic_cast<winui::TabSheet *>(from.parent()))
            sheet->pageControl()->setActivePage(sheet);
        from.setFocus();
        // Clears the boxes seen during filling and moving, so the refusal's box is the only one.
        script.clear();
        // Next is disabled while the schedule list is empty: the check runs
        // as Finish would run it.
        if (w->btnNext.enabled())
            PressAlt('n');
        else
            EXPECT_EQ(w->ValidatePage(), -1);
        // Exactly one box: the refusal stops at the first failing field.
        ASSERT_EQ(script.seen().size(), 1u);
        EXPECT_EQ(script.seen()[0].text, c.message);
        EXPECT_EQ(script.seen()[0].icon, winui::BoxIcon::Warning);
        EXPECT_EQ(page(), &((*w).*c.page));
        if (c.tab) {
            EXPECT_EQ((*w.*c.tab).pageControl()->activePage(), &((*w).*c.tab));
        }
        // The trimmed, now empty field disables Next: for example "  \t " becomes "".
        EXPECT_FALSE(w->btnNext.enabled());
        EXPECT_EQ(GetFocus(), c.field(*w).hwnd());
        TearDown();
    }
}

// Network checks its fields in order: identity, anonymous identity, password. Each trims its field
// before moving to the next, and stops at the first refusal.
TEST_F(Wizard, ChecksTrimOnlyAsFarAsTheyReach) {
    fill();
    toPage(&w->tsNetwork);
    w->edtAnonymous_identity.setText("  anon  ");
    w->edtPassword.setText(" ");
    w->edtIdentity.setText("");
    EXPECT_FALSE(w->btnNext.enabled());
    // -1 is a refusal. It came at the identity, before the anonymous identity was trimmed.
    EXPECT_EQ(w->ValidatePage(), -1); // the identity: the anonymous identity keeps its blanks
    EXPECT_EQ(w->edtAnonymous_identity.text(), "  anon  ");
    w->edtIdentity.setText(" user ");
    // The identity " user " passes as "user" and the anonymous identity is trimmed to "anon". The
    // password " " trims to empty and is refused.
    next(); // refused at the password, after trimming the anonymous identity
    EXPECT_EQ(w->edtIdentity.text(), "user");
    EXPECT_EQ(w->edtAnonymous_identity.text(), "anon");
    EXPECT_EQ(page(), &w->tsNetwork);
    // Two boxes: one from the direct ValidatePage call and one from Next.
    ASSERT_EQ(script.seen().size(), 2u);
    EXPECT_EQ(script.seen()[1].text, "Password is empty!");
}

// Next follows the raw texts of the required fields: only an empty one disables it. A blank passes
// here and is refused only when the check runs.
TEST_F(Wizard, NextEnablingFollowsTheRequiredFieldsOfEachPage) {
    fill();
    // Emptying each required field of a page disables Next; a blank enables it.
    auto setText = [](winui::Control &c, const std::string &t) {
        if (auto *e = dynamic_cast<winui::Edit *>(&c))
            e->setText(t);
        else
            dynamic_cast<winui::SpinEdit &>(c).setText(t);
    };
    // The required fields of each page that has them.
    const std::pair<winui::TabSheet *, std::vector<winui::Control *>> pages[] = {
        {&w->tsStart, {&w->edtTaskName}},
        {&w->tsGeneral, {&w->edtIP, &w->sePort, &w->edtSecret}},
        {&w->tsNetwork, {&w->edtSSID, &w->edtIdentity, &w->edtPassword}},
    };
    for (const auto &p : pages) {
        toPage(p.first);
        for (winui::Control *field : p.second) {
            // The field's text is kept so that it can be put back; the page must pass for toPage
            // to reach the next one.
            const std::string keep = dynamic_cast<winui::Edit *>(field)
                                         ? dynamic_cast<winui::Edit *>(field)->text()
                                         : dynamic_cast<winui::SpinEdit *>(field)->text();
            setText(*field, "");
            EXPECT_FALSE(w->btnNext.enabled());
            setText(*field, " ");
            EXPECT_TRUE(w->btnNext.enabled());
            setText(*field, keep);
        }
    }
    // The anonymous identity is optional.
    w->edtAnonymous_identity.setText("");
    EXPECT_TRUE(w->btnNext.enabled());
    next();
    EXPECT_EQ(page(), &w->tsPhase);
    EXPECT_TRUE(w->btnNext.enabled());
    next();
    // Run manually needs nothing more for Finish.
    EXPECT_TRUE(w->btnNext.enabled()); // run manually
    // Scheduling with an empty trigger list disables Finish and enables the schedule button.
    w->rbSche.setChecked(true);
    EXPECT_FALSE(w->btnNext.enabled());
    EXPECT_TRUE(w->btnSche.enabled());
    ListAddRow(w->lvSche.hwnd(), "At 10:00 AM every day");
    // The row was added straight to the list, so the Next state is refreshed by calling
    // UpdateNextButton by hand.
    w->UpdateNextButton();
    EXPECT_TRUE(w->btnNext.enabled());
    // With the list emptied and Run manually chosen again, Finish comes back while the schedule
    // button and the list go grey.
    w->lvSche.clear();
    w->rbManually.setChecked(true);
    EXPECT_TRUE(w->btnNext.enabled());
    EXPECT_FALSE(w->btnSche.enabled());
    EXPECT_FALSE(w->lvSche.enabled());
}

// The cases run in order on one wizard: only PEAP and TTLS enable phase 2. The PEAP inner list
// stays in view until TTLS swaps it, and LEAP, after TTLS, keeps the TTLS one.
TEST_F(Wizard, PhaseTwoControlsFollowTheMethodWhenLeavingNetworkOptions) {
    const struct {
        const char *method;
        bool enabled;
        bool peapShown;
    } cases[] = {{"MD5", false, true},  {"MSCHAPV2", false, true}, {"OTP", false, true},
                 {"GTC", false, true},  {"TLS", false, true},      {"PEAP", true, true},
                 {"TTLS", true, false}, {"LEAP", false, false}};
    fill();
    // Each case goes back to Network, picks the method and leaves with Next, since the phase-2
    // state is set as Network is left.
    for (const auto &c : cases) {
        toPage(&w->tsNetwork);
        w->cbxEAP.setItemIndex(FindItem(EapItems, c.method));
        next();
        EXPECT_EQ(page(), &w->tsPhase);
        for (winui::Control *control : std::vector<winui::Control *>{
                 &w->cbxEAP_PEAP, &w->cbxEAP_TTLS, &w->edtca_cert2, &w->edtclient_cert2,
                 &w->edtprivate_key2, &w->edtprivate_key2_passwd, &w->lblInnerAuth,
                 &w->lblca_cert2})
            EXPECT_EQ(control->enabled(), c.enabled) << c.method;
        // The group box itself stays enabled whatever the method.
        EXPECT_TRUE(w->gbPhase2.enabled());
        // A method without phase 2 leaves the shown list as it was (LEAP after TTLS).
        EXPECT_EQ(IsWindowVisible(w->cbxEAP_PEAP.hwnd()) || w->cbxEAP_PEAP.visible(), c.peapShown)
            << c.method;
        EXPECT_EQ(w->cbxEAP_TTLS.visible(), !c.peapShown) << c.method;
        // The record takes the same state: the phase-2 flag, and the method name as Innerauth only
        // when phase 2 is on, else empty.
        const TaskRecord r = w->ToRecord();
        EXPECT_EQ(r.gbPhase2Enabled, c.enabled);
        EXPECT_EQ(r.Innerauth, c.enabled ? c.method : "");
        // Back to Network for the next method.
        w->btnBack.click();
    }
}

TEST_F(Wizard, PhaseOneListsFollowTheirBoxes) {
    for (auto pair : {std::make_pair(&w->chkpeapver, &w->cbxPEAPVer),
                      std::make_pair(&w->chkpeaplabel, &w->cbxpeaplabel),
                      std::make_pair(&w->chkcrypto_binding, &w->cbxcrypto_binding)}) {
        // BM_CLICK toggles the box as a click would, so the first click ticks it and enables its
        // list, and the second clears it and disables the list again.
        SendMessageA(pair.first->hwnd(), BM_CLICK, 0, 0);
        EXPECT_TRUE(pair.second->enabled());
        SendMessageA(pair.first->hwnd(), BM_CLICK, 0, 0);
        EXPECT_FALSE(pair.second->enabled());
    }
    // The label list's first item stays the old label.
    EXPECT_EQ(w->cbxpeaplabel.item(0), "Using old label, \"client EAP encryption\"");
}

// Keys go to the focused control of the wizard shown in front.
TEST_F(Wizard, KeyFiltersEnterAndEscape) {
    ShowInFront(w->hwnd());
    fill();
    next();
    w->pcGeneral.setActivePage(&w->TabSheet2);
    // Each spin holds "12" with the caret at its end. Of "a-+3\b4", the letter and both signs are
    // refused, 3 makes "123", the backspace takes it back to "12", and 4 gives "124".
    for (winui::SpinEdit *spin : {&w->sePort, &w->seCount, &w->seTimeout}) {
        w->pcGeneral.setActivePage(spin == &w->sePort ? &w->TabSheet1 : &w->TabSheet2);
        spin->setText("12");
        spin->setFocus();
        SendMessageA(spin->hwnd(), EM_SETSEL, 2, 2);
        TypeChars("a-+3\b4");
        EXPECT_EQ(spin->text(), "124");
    }
    // Enter in a field presses Next.
    w->pcGeneral.setActivePage(&w->TabSheet1);
    w->edtIP.setFocus();
    // Enter in an ordinary field presses Next, moving General to Network.
    PressKey(VK_RETURN);
    EXPECT_EQ(page(), &w->tsNetwork);

    // Enter in the comments types nothing and presses nothing.
    w->btnBack.click();
    w->btnBack.click();
    w->mmoComments.setFocus();
    // Everything selected, so "ab" replaces the placeholder.
    SendMessageA(w->mmoComments.hwnd(), EM_SETSEL, 0, -1);
    TypeChars("ab");
    // Enter, both as a key and as a typed CR, adds nothing to the comments and leaves the page in
    // place.
    PressKey(VK_RETURN);
    TypeChars("\r");
    EXPECT_EQ(w->mmoComments.text(), "ab");
    EXPECT_EQ(page(), &w->tsStart);

    // Escape in a field presses Cancel.
    w->edtCreator.setFocus();
    // Escape in a field closes the wizard as Cancel.
    PressKey(VK_ESCAPE);
    EXPECT_EQ(w->modalResult(), IDCANCEL);
}

TEST_F(Wizard, MacFieldTakesHexRefusesAHoleAndEscapeRestoresIt) {
    ShowInFront(w->hwnd());
    fill();
    next();
    w->pcGeneral.setActivePage(&w->TabSheet2);
    w->edtM.setFocus();
    // The caret is at the start; typing overwrites the mask's characters, so "aB" replaces the
    // first "02".
    SendMessageA(w->edtM.hwnd(), EM_SETSEL, 0, 0);
    TypeChars("aB");
    EXPECT_EQ(w->edtM.text(), "aB:00:00:00:00:01");
    // The backspace empties one hex digit, leaving a hole in the mask.
    PressKey(VK_BACK);
    EXPECT_TRUE(w->edtM.hasHole());
    // Leaving the field with a hole brings up the mask's box and keeps the focus in the field.
    w->edtConnectInfo.setFocus(); // leaving with a hole is refused
    winui::app().processMessages();
    ASSERT_FALSE(script.seen().empty());
    EXPECT_EQ(script.seen().back().text, "Invalid input value.  Use escape key to abandon changes");
    EXPECT_TRUE(w->edtM.focused());
    // Escape restores the default address and does not close the wizard.
    PressKey(VK_ESCAPE);
    EXPECT_EQ(w->edtM.text(), "02:00:00:00:00:01");
    EXPECT_EQ(w->modalResult(), 0); // Escape restored the field, not cancelled
}

TEST_F(Wizard, FinishWritesTheTaskAndClosesWithOk) {
    fill();
    // FormShow gives the new task an ID, drawn through the fixture's fixed Draw.
    w->FormShow();
    EXPECT_EQ(w->TaskID.size() > 0, true);
    toPage(&w->tsSche);
    // On Scheduler, Next is Finish: it writes the .txt, .cmd and .conf files under Tasks and
    // closes with IDOK.
    next();
    EXPECT_EQ(w->modalResult(), IDOK);
    const std::string file = dir.path() + "\\Tasks\\" + w->TaskID + ".txt";
    EXPECT_NE(ReadBytes(file).find("Name=Peap run"), std::string::npos);
    EXPECT_TRUE(FileExists(dir.path() + "\\Tasks\\" + w->TaskID + ".cmd"));
    EXPECT_TRUE(FileExists(dir.path() + "\\Tasks\\" + w->TaskID + ".conf"));
}

TEST_F(Wizard, FailedFinishShowsTheErrorAndStaysOnScheduler) {
    fill();
    w->FormShow();
    // Changed after FormShow, so the ID was drawn against the real folder. Finish then writes into
    // a folder that does not exist and fails.
    w->Context.WorkDir = dir.path() + "\\missing\\";
    toPage(&w->tsSche);
    script.clear();
    next();
    // The failure keeps the wizard open on Scheduler, with Finish enabled for another try and one
    // error box.
    EXPECT_EQ(w->modalResult(), 0);
    EXPECT_EQ(page(), &w->tsSche);
    EXPECT_TRUE(w->btnNext.enabled());
    ASSERT_EQ(script.seen().size(), 1u);
    EXPECT_EQ(script.seen()[0].icon, winui::BoxIcon::Error);
}

TEST_F(Wizard, CancelFromEveryPageWritesNothing) {
    // p counts Next presses from Start, so Cancel is tried on each of the five pages in turn.
    for (int p = 0; p < 5; ++p) {
        SetUp();
        fill();
        w->FormShow();
        for (int i = 0; i < p; ++i)
            next();
        w->btnCancel.click();
        EXPECT_EQ(w->modalResult(), IDCANCEL);
        // The ID drawn by FormShow names no task file after Cancel.
        EXPECT_FALSE(FileExists(dir.path() + "\\Tasks\\" + w->TaskID + ".txt"));
        TearDown();
    }
}

// A secret stored protected on another machine, which this one cannot open.
struct ForeignSecret {
    // Each secret by its section and key in the task file, the field that shows it, and the
    // field's label.
    const char *section;
    const char *key;
    winui::Edit TfrmTask::*field;
    const char *caption; // as the warning names the field
};
// The four secret fields the wizard stores.
const ForeignSecret ForeignSecrets[] = {
    {"Options", "-s", &TfrmTask::edtSecret, "Shared secret with the authentication server"},
    {"Network", "password", &TfrmTask::edtPassword, "Password"},
    {"Network", "private_key_passwd", &TfrmTask::edtprivate_key_passwd,
     "Password for private key file"},
    {"Phase2", "private_key2_passwd", &TfrmTask::edtprivate_key2_passwd,
     "Password for private key 2"},
};

// A PEAP task with all four secrets, one of them then replaced by text
// protected elsewhere: a protected value this machine's data-protection API
// cannot open.
std::string SaveTaskWithForeignSecret(const TaskContext &ctx, const std::string &id,
                                      const ForeignSecret &foreign) {
    // A PEAP task with all four secrets set, saved through the task files' own SaveTask.
    TaskRecord r;
    r.TaskID = id;
    r.edtTaskName = "Copied here";
    r.edtSecret = "shared-1";
    r.edtSSID = "lab";
    r.edtIdentity = "user";
    r.edtPassword = "password-1";
    r.edtprivate_key_passwd = "key-1";
    r.cbxEAP = FindItem(EapItems, "PEAP");
    r.Innerauth = "PEAP";
    r.edtprivate_key2_passwd = "key2-1";
    SaveTask(r, ctx);
    // The mark of a protected value followed by Base64 text that this machine's data-protection
    // API never produced, so opening it fails.
    const std::string stored =
        SecretMark + Base64Encode(std::string("protected on another machine: ") + foreign.key);
    // Overwrites only the one key, leaving the other three secrets as SaveTask wrote them.
    IniWriteString(TaskFilePath(ctx.WorkDir, id), foreign.section, foreign.key, stored);
    return stored;
}

std::string StoredSecret(const TaskContext &ctx, const std::string &id, const char *section,
                         const char *key) {
    return IniReadString(TaskFilePath(ctx.WorkDir, id), section, key, "<none>");
}

// Edit and Duplicate of a task whose secret cannot be opened here: the
// warning comes over the shown wizard and names the field by its label; Next
// takes the empty field; Finish without typing writes the stored text back
// unchanged, and a typed value replaces it. The other secrets stay as they
// were, and the text protected elsewhere never reaches the client's files.
TEST_F(Wizard, EditAndDuplicateKeepASecretThatCannotBeOpened) {
    // Two modes by four secrets by typed or not: sixteen runs, each on a new wizard in the same
    // folder.
    for (const char *mode : {"EDIT", "DUPLICATE"})
        for (const ForeignSecret &foreign : ForeignSecrets)
            for (const bool typed : {false, true}) {
                SCOPED_TRACE(std::string(mode) + " " + foreign.key + (typed ? " typed" : ""));
                SetUp();
                script.clear();
                // Each duplicate a fresh ID in the one folder.
                w->Context.Draw = [n = 0u](unsigned maxValue) mutable {
                    return n++ % (maxValue + 1);
                };
                // The task is saved as ID 60, the source that EDIT opens and DUPLICATE copies.
                const std::string stored = SaveTaskWithForeignSecret(w->Context, "60", foreign);
                w->WizardMode = mode;
                w->TaskID = "60";
                // The duplicate is given a name of its own.
                if (std::string(mode) == "DUPLICATE")
                    w->edtTaskName.setText("Copied here Duplicate Task");
                bool overTheWizard = false;
                // The box's answer records whether the wizard was shown and active when the box
                // came, then closes it with OK.
                script.answer([&](winui::ModalRequest &) {
                    overTheWizard = IsWindowVisible(w->hwnd()) && GetActiveWindow() == w->hwnd();
                    return IDOK;
                });
                ShowInFront(w->hwnd()); // its show step loads the task
                ASSERT_EQ(script.seen().size(), 1u);
                EXPECT_TRUE(overTheWizard);
                const std::string &warning = script.seen()[0].text;
                EXPECT_EQ(script.seen()[0].icon, winui::BoxIcon::Warning);
                EXPECT_NE(warning.find(std::string("cannot be read here: ") + foreign.caption +
                                       ". Leave them empty to keep them"),
                          std::string::npos)
                    << warning;
                // The secret that cannot be opened shows as an empty field.
                EXPECT_EQ(((*w).*foreign.field).text(), "");
                if (typed)
                    ((*w).*foreign.field).setText("typed-here");
                // Next passes the empty secret field: left empty, it keeps the stored text.
                ASSERT_TRUE(NextToScheduler(*w)); // Next takes the empty field
                next();                           // Finish
                ASSERT_EQ(w->modalResult(), IDOK);
                const std::string id = w->TaskID;
                // EDIT keeps ID 60; only DUPLICATE writes under a new ID.
                EXPECT_EQ(id != "60", std::string(mode) == "DUPLICATE");

                const std::string now = StoredSecret(w->Context, id, foreign.section, foreign.key);
                std::string clear;
                // A typed value is stored protected anew and opens to what was typed. An untyped
                // field writes the stored text back byte for byte.
                if (typed) {
                    EXPECT_NE(now, stored);
                    EXPECT_TRUE(OpenSecret(now, clear));
                    EXPECT_EQ(clear, "typed-here");
                } else {
                    EXPECT_EQ(now, stored);
                }
                // The three other secrets still open, each to a non-empty text.
                for (const ForeignSecret &other : ForeignSecrets)
                    if (&other != &foreign) {
                        EXPECT_TRUE(OpenSecret(
                            StoredSecret(w->Context, id, other.section, other.key), clear));
                        EXPECT_FALSE(clear.empty()) << other.key;
                    }
                // The command and configuration files never hold the foreign text.
                for (const char *extension : {".cmd", ".conf"})
                    EXPECT_EQ(ReadBytes(dir.path() + "\\Tasks\\" + id + extension).find(stored),
                              std::string::npos);
                TearDown();
            }
}

// A double quote in the shared secret is refused as the user leaves the
// Server page, whichever way Next is pressed, with the focus back in the field.
TEST_F(Wizard, SharedSecretWithADoubleQuoteIsRefusedAtNext) {
    // Two ways in: Enter in the secret on the Server tab, and Alt+N with the focus in the client
    // IP on the Other tab. The refusal must bring the Server tab back.
    const struct {
        const char *secret;
        winui::TabSheet TfrmTask::*tab; // in front when Next is pressed
        bool altN;                      // Alt+N, else Enter in the secret
    } cases[] = {
        {"ab\"c", &TfrmTask::TabSheet1, false},
        {"\"", &TfrmTask::TabSheet2, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.secret);
        SetUp();
        ShowInFront(w->hwnd());
        fill();
        next();
        ASSERT_EQ(page(), &w->tsGeneral);
        w->edtSecret.setFocus();
        // Everything selected, so the typed secret replaces the default.
        SendMessageA(w->edtSecret.hwnd(), EM_SETSEL, 0, -1);
        TypeChars(c.secret);
        ASSERT_EQ(w->edtSecret.text(), c.secret);
        script.clear();
        if (c.altN) {
            w->pcGeneral.setActivePage(&((*w).*c.tab));
            w->edtClientIP.setFocus();
            PressAlt('n');
        } else {
            PressKey(VK_RETURN);
        }
        ASSERT_EQ(script.seen().size(), 1u);
        EXPECT_EQ(script.seen()[0].text,
                  "The shared secret with the authentication server holds a double quote (\"), "
                  "which the command file cannot carry. Remove it.");
        EXPECT_EQ(script.seen()[0].icon, winui::BoxIcon::Warning);
        EXPECT_EQ(page(), &w->tsGeneral);
        EXPECT_EQ(w->pcGeneral.activePage(), &w->TabSheet1);
        EXPECT_EQ(GetFocus(), w->edtSecret.hwnd());
        // Typed again without it, the secret passes.
        TypeChars("fixed");
        PressKey(VK_RETURN);
        EXPECT_EQ(page(), &w->tsNetwork);
        TearDown();
    }
}

// However the focus comes into Comments, the placeholder is selected, so
// that typing replaces it. A comment of the user's own keeps its caret where
// the field keeps it (Tab selects any text, as in every dialog).
TEST_F(Wizard, EveryWayIntoCommentsSelectsThePlaceholder) {
    // keepsCaret marks the ways whose second entry must leave the caret after "Mine". Tab selects
    // the whole text, so it has no second entry here.
    const struct {
        const char *way;
        std::function<void(TfrmTask &)> enter;
        bool keepsCaret;
    } ways[] = {
        {"Alt+O", [](TfrmTask &) { PressAlt('o'); }, true},
        {"Tab",
         [](TfrmTask &t) {
             t.edtCreator.setFocus();
             PressKey(VK_TAB);
         },
         false},
        // A click as the mouse gives it, with the pointer's move over the field.
        {"click",
         [](TfrmTask &t) {
             const HWND memo = t.mmoComments.hwnd();
             // Posted and then processed, so the memo gets them in the order the mouse gives them.
             PostMessageA(memo, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(60, 8));
             PostMessageA(memo, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(60, 8));
             PostMessageA(memo, WM_LBUTTONUP, 0, MAKELPARAM(60, 8));
             winui::app().processMessages();
         },
         true},
    };
    for (const auto &way : ways) {
        SCOPED_TRACE(way.way);
        SetUp();
        ShowInFront(w->hwnd());
        // Every way starts from the task name field.
        w->edtTaskName.setFocus();
        way.enter(*w);
        ASSERT_EQ(GetFocus(), w->mmoComments.hwnd());
        // "Mine" replaces the selected placeholder entirely.
        TypeChars("Mine");
        EXPECT_EQ(w->mmoComments.text(), "Mine");
        if (way.keepsCaret) {
            w->edtTaskName.setFocus();
            way.enter(*w);
            // The caret stayed at the end, so "!" follows "Mine".
            TypeChars("!");
            EXPECT_EQ(w->mmoComments.text(), "Mine!");
        }
        TearDown();
    }
}

// ---------------------------------------------------------------------------
// Against Wine's Task Scheduler

class WizardScheduler : public SchedulerTest {
protected:
    // The fixture's scheduler module becomes the global one the wizard uses, and is cleared again
    // before the base fixture tears down.
    void SetUp() override {
        SchedulerTest::SetUp();
        dmJclTaskSche = dm.get();
        MakeFolder(dir.path() + "\\Tasks");
        MakeFolder(dir.path() + "\\Log");
    }
    void TearDown() override {
        dmJclTaskSche = nullptr;
        SchedulerTest::TearDown();
    }
    // The wizard's schedule store stays the one its constructor sets up, and Draw stays the
    // default.
    std::unique_ptr<TfrmTask> Make(const std::string &mode, const std::string &id) {
        auto t = std::make_unique<TfrmTask>(nullptr);
        t->Context.WorkDir = dir.path() + "\\";
        t->WizardMode = mode;
        t->TaskID = id;
        return t;
    }
    // The same required fields as the other fixture's fill(), under the name "Scheduled".
    static void Fill(TfrmTask &t) {
        t.edtTaskName.setText("Scheduled");
        t.edtSecret.setText("testing123");
        t.edtSSID.setText("lab");
        t.edtIdentity.setText("user");
        t.edtPassword.setText("pw");
    }
    TempFolder dir;
};

TEST_F(WizardScheduler, AddScheduleListsTheTriggerAndCancelLeavesTheJob) {
    const std::string id = NewTaskId();
    auto t = Make("NEW", "");
    // Fixed draws, so FormShow always picks the same ID.
    t->Context.Draw = [](unsigned) { return 3u; };
    Fill(*t);
    t->FormShow();
    // The job takes the test's own ID, whose job the fixture deletes.
    t->TaskID = id;
    ASSERT_TRUE(NextToScheduler(*t));
    // Choosing Schedule with no trigger yet disables Finish.
    t->rbSche.setChecked(true);
    EXPECT_FALSE(t->btnNext.enabled());
    // The job property sheet opens as a box; OK accepts it.
    script.answer(IDOK); // the job property sheet
    // The click adds the job, lists its trigger and names the job after the task ID.
    t->btnSche.click();
    EXPECT_EQ(t->JobName, "Kestrovane - " + id);
    EXPECT_EQ(t->lvSche.count(), 1);
    EXPECT_EQ(t->btnSche.caption(), "Eidt Schedule...");
    EXPECT_TRUE(t->btnNext.enabled());
    EXPECT_FALSE(ListCellText(t->lvSche.hwnd(), 0, 0).empty());
    t->btnCancel.click();
    EXPECT_EQ(t->modalResult(), IDCANCEL);
    // Destroying the wizard after Cancel removes no job; only the task file is missing.
    t.reset();
    EXPECT_TRUE(SavedJob(JobNameOf(id))); // the job stays
    EXPECT_FALSE(FileExists(dir.path() + "\\Tasks\\" + id + ".txt"));
}

// A first wizard saves a scheduled task; an EDIT wizard then opens it, switches to manual and
// finishes.
TEST_F(WizardScheduler, EditLoadsTheJobAndManualFinishDeletesIt) {
    const std::string id = NewTaskId();
    {
        // A new task has no ID until the wizard shows: a set one would be
        // loaded as an existing task's, emptying the filled fields.
        auto t = Make("NEW", "");
        Fill(*t);
        t->FormShow();
        t->TaskID = id;
        ASSERT_TRUE(NextToScheduler(*t));
        t->rbSche.setChecked(true);
        script.answer(IDOK);
        t->btnSche.click();
        ASSERT_EQ(t->lvSche.count(), 1);
        // Finish with a trigger listed writes the task and keeps its job.
        t->btnNext.click(); // Finish
        ASSERT_EQ(t->modalResult(), IDOK);
    }
    // The main window refreshes the job list before the wizard opens.
    dm->TaskSchedule->Refresh();
    // EDIT with the saved ID loads the task's fields and its job's triggers.
    auto t = Make("EDIT", id);
    t->FormShow();
    EXPECT_EQ(t->edtTaskName.text(), "Scheduled");
    EXPECT_TRUE(t->rbSche.checked());
    ASSERT_EQ(t->lvSche.count(), 1);
    EXPECT_EQ(t->btnSche.caption(), "Eidt Schedule...");
    ASSERT_TRUE(NextToScheduler(*t));
    // Choosing manual on a task that has a job makes Finish delete the job and empty the list.
    t->rbManually.setChecked(true);
    t->btnNext.click();
    EXPECT_EQ(t->modalResult(), IDOK);
    EXPECT_FALSE(SavedJob(JobNameOf(id)));
    EXPECT_EQ(t->lvSche.count(), 0);
}

} // namespace
