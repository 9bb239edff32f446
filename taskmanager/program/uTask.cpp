/*
 * Runs the task wizard, a dialog whose top-level pages have hidden tabs and are walked in creation
 * order by Next and Back. UpdateNextButton gates Next on each page's required fields, and
 * ValidatePage trims and re-checks them when Next is pressed. All field values reach the task
 * files as one TaskRecord: ToRecord gathers them, the outside load and save functions fill or
 * store the record, and FromRecord writes it back. WizardScheduleStore lets those functions reach
 * the scheduler module through the wizard's trigger list, and unopenedSecrets_ lets stored secrets
 * stand in for empty fields.
 */
#include "taskmanager/program/uTask.h"

#include "taskmanager/program/FormStyle.h"
#include "taskmanager/program/uGlobal.h"
#include "taskmanager/scheduler/ListViewRows.h"
#include "taskmanager/scheduler/jclTaskSche.h"
#include "taskmanager/taskfiles/uEapolFiles.h"
#include "taskmanager/taskfiles/uTaskCodePages.h"
#include "taskmanager/taskfiles/uTaskJob.h"
#include "taskmanager/taskfiles/uTaskSettings.h"
#include "winui/app.h"
#include "winui/error.h"
#include "winui/focus.h"
#include "winui/msgbox.h"
#include "winui/system.h"
#include "winui/trim.h"

#include <commctrl.h>

using namespace winui;

namespace {

// Next reads Finish only while the Scheduler page, the last, is shown; Back always puts the Next
// caption back.
const char NextCaption[] = "&Next >";
const char FinishCaption[] = "&Finish";

// Tips are shown as word-wrapped labels in the field column, under the field they describe.
const char AnonymousTip[] =
    "Tip:to be used as the unencrypted identity with EAP types that support different "
    "tunnelled identity. If not set, the identity field will be used for both unencrypted and "
    "protected fields.";
const char PasswordTip[] =
    "Tip:This field can include either the plaintext password (using ASCII or hex string) or a "
    "NtPasswordHash (16-byte MD4 hash of password) in hash:<32 hex digits> format";
const char CaCertTip[] = "Tip:Can be loaded from the system certificate store by setting this "
                         "to cert_store://<name>e.g., \"cert_store://CA\" or "
                         "\"cert_store://ROOT\"";
const char BlobTip[] = "Tip:A named configuration blob can be used by setting this to "
                       "blob://<blob name>";

// Page geometry: labels in one column, fields in the next.
const int RowHeight = 21;

// Each caller creates the field before its label, because the label is given that field as its
// focus control; wrap is set only for the multi-line tips.
void MakeLabel(Label &label, Window &parent, const std::string &caption, const Bounds &b,
               Control *focus = nullptr, bool wrap = false) {
    LabelSettings s;
    s.caption = caption;
    s.bounds = b;
    s.wordWrap = wrap;
    s.focusControl = focus;
    label.create(parent, s);
}

// password masks the field and is passed for the secret and password fields; a length of 64 is
// passed only for the task name and the creator.
void MakeEdit(Edit &edit, Window &parent, const Bounds &b, bool password = false,
              int maxLength = 0) {
    EditSettings s;
    s.bounds = b;
    s.password = password;
    s.maxLength = maxLength;
    edit.create(parent, s);
}

// Spin fields take only digits from the keyboard, yet their text can still be emptied, which is
// why UpdateNextButton and ValidatePage test the port's text rather than its value.
void MakeSpin(SpinEdit &spin, Window &parent, const Bounds &b, int value) {
    SpinEditSettings s;
    s.bounds = b;
    s.value = value;
    spin.create(parent, s);
    spin.setKeyFilter(KeyFilter::DigitsOnly);
}

// Every list opens on its first item with up to 12 rows dropped down, so an untouched list is
// stored as index 0.
void MakeList(ComboBox &box, Window &parent, const Bounds &b,
              const std::vector<std::string> &items) {
    ComboBoxSettings s;
    s.bounds = b;
    s.items = items;
    s.itemIndex = 0;
    s.dropDownCount = 12;
    box.create(parent, s);
}

void MakeCheck(CheckBox &box, Window &parent, const std::string &caption, const Bounds &b) {
    CheckBoxSettings s;
    s.caption = caption;
    s.bounds = b;
    box.create(parent, s);
}

void MakePage(TabSheet &page, PageControl &pc, const std::string &caption) {
    TabSheetSettings s;
    s.caption = caption;
    page.create(pc, s);
}

// Inner page controls fill their top-level page and show their tabs as flat buttons; only pcTask's
// tabs are hidden later.
void MakeInnerPages(PageControl &pc, Window &parent) {
    PageControlSettings s;
    s.align = Align::Client;
    s.tabStyle = TabStyle::FlatButtons;
    pc.create(parent, s);
}

// Trims the field and writes the result back; true when something is left.
bool TrimField(Edit &edit) {
    edit.setText(Trim(edit.text()));
    return !edit.text().empty();
}

// The same for spin fields, so a port of only spaces is refused as empty.
bool TrimField(SpinEdit &spin) {
    spin.setText(Trim(spin.text()));
    return !spin.text().empty();
}

std::string PlainText(const Memo &memo) {
    return memo.text();
}

} // namespace

// ---------------------------------------------------------------------------
// The scheduler module over the wizard's trigger list

void WizardScheduleStore::LoadSchedule(const std::string &jobName, std::vector<ScheduleRow> &rows) {
    // The module works on whatever list TriggerListView names, so it is pointed at the wizard's
    // list before loading.
    module_.TriggerListView = list_;
    // On a failed load, rows keeps its old contents.
    if (!module_.LoadSchedule(jobName))
        return;
    rows.clear();
    // One row per list row: column 0 gives the description and column 1 the scheduler's job name.
    const int count = ListRowCount(list_);
    for (int i = 0; i < count; ++i)
        rows.push_back({ListCellText(list_, i, 0), ListCellText(list_, i, 1)});
}

void WizardScheduleStore::DeleteSchedule(const std::vector<ScheduleRow> &rows) {
    if (rows.empty())
        return;
    // The module deletes the job the list's first row names.
    module_.TriggerListView = list_;
    // When the list does not already name rows[0]'s job, it is rebuilt with that single row, so
    // the module deletes the recorded job rather than whatever the list held; rows beyond the
    // first are not used.
    if (ListCellText(list_, 0, 1) != rows[0].TaskScheName) {
        SendMessageA(list_, LVM_DELETEALLITEMS, 0, 0);
        ListAddRow(list_, rows[0].Description);
        ListSetCell(list_, 0, 1, rows[0].TaskScheName);
    }
    module_.DeleteSchedule();
}

// ---------------------------------------------------------------------------
// Creation

TfrmTask::TfrmTask(Form *owner) {
    FormSettings s = DialogFormSettings("TfrmTask", "Task Properties", 546, 344, owner);
    s.icon = nullptr;
    create(s);

    PageControlSettings ps;
    ps.align = Align::Client;
    pcTask.create(*this, ps);
    // The pages are created in wizard order: Next and Back step by page index, and the Scheduler
    // page must stay last for Finish to appear on it.
    createStart();
    createGeneral();
    createNetwork();
    createPhase();
    createScheduler();
    // The buttons after the pages: Tab walks the page's fields first.
    createButtons();
    // Brings the schedule list and its button into line with the checked Manually button before
    // anything is shown.
    rbManuallyClick();

    // Context carries the work and program folders to the load and save functions.
    Context.WorkDir = WorkDir;
    Context.ProgramDir = ProgramFolder();
    // Without the scheduler module no store is made, and Context.Schedule is not set here.
    if (dmJclTaskSche) {
        // The store wraps the global module and the wizard's list handle, and Context hands it to
        // the load and save functions.
        store_ = std::make_unique<WizardScheduleStore>(*dmJclTaskSche, lvSche.hwnd());
        Context.Schedule = store_.get();
    }

    onCreate = [this] { FormCreate(); };
    // Loading runs from the show handler under app().guard, as the Next and schedule-button
    // handlers do.
    onShow = [this] { app().guard([this] { FormShow(); }); };
    doCreate();
}

void TfrmTask::createButtons() {
    // Back starts disabled because the wizard opens on its first page; Next is the default button
    // and Cancel carries IDCANCEL as its modal result.
    MakeButtonStrip(Panel2, *this, 41);
    ButtonSettings b;
    b.caption = "< &Back";
    b.bounds = {290, 8, 75, 25};
    btnBack.create(Panel2, b);
    btnBack.setEnabled(false);
    b.caption = NextCaption;
    b.bounds = {367, 8, 75, 25};
    b.isDefault = true;
    btnNext.create(Panel2, b);
    b.caption = "Cancel";
    b.bounds = {458, 8, 75, 25};
    b.isDefault = false;
    b.isCancel = true;
    b.modalResult = IDCANCEL;
    btnCancel.create(Panel2, b);
    btnBack.onClick = [this] { btnBackClick(); };
    // Next is guarded because it runs validation and saving; Back only switches pages.
    btnNext.onClick = [this] { app().guard([this] { btnNextClick(); }); };
}

void TfrmTask::createStart() {
    MakePage(tsStart, pcTask, "Start");
    MakeEdit(edtTaskName, tsStart, {130, 28, 330, RowHeight}, false, 64);
    MakeLabel(lblTaskName, tsStart, "&Task Name: ", {40, 31, 88, 16}, &edtTaskName);
    MakeEdit(edtCreator, tsStart, {130, 62, 330, RowHeight}, false, 64);
    MakeLabel(lblCreator, tsStart, "&Creator:", {40, 65, 88, 16}, &edtCreator);
    MemoSettings ms;
    ms.bounds = {130, 96, 330, 150};
    // The comments are capped at 512 characters, as the name and creator are at 64.
    ms.maxLength = 512;
    ms.verticalScrollBar = true;
    ms.placeholder = DefaultComments;
    // The memo starts with DefaultComments as its text as well as its placeholder, and the Return
    // key is filtered out of it.
    mmoComments.create(tsStart, ms);
    mmoComments.setText(DefaultComments);
    mmoComments.setKeyFilter(KeyFilter::NoReturn);
    MakeLabel(lblComments, tsStart, "C&omments:", {40, 99, 88, 16}, &mmoComments);
    // The task name is the Start page's only required field, so only its changes re-check Next.
    edtTaskName.onChange = [this] { UpdateNextButton(); };
}

void TfrmTask::createGeneral() {
    MakePage(tsGeneral, pcTask, "General Options");
    MakeInnerPages(pcGeneral, tsGeneral);
    MakePage(TabSheet1, pcGeneral, "Server");
    MakePage(TabSheet2, pcGeneral, "Other");

    // Server.
    const int lx = 24, fx = 260;
    // On both General tabs the label column is at x 24 and the field column at x 260.
    MakeEdit(edtIP, TabSheet1, {fx, 24, 200, RowHeight});
    MakeLabel(lblIP, TabSheet1, "IP address of the authentication server:", {lx, 27, 230, 16},
              &edtIP);
    MakeSpin(sePort, TabSheet1, {fx, 58, 90, RowHeight}, 1812);
    MakeLabel(lblPort, TabSheet1, "UDP port of the authentication server:", {lx, 61, 230, 16},
              &sePort);
    MakeEdit(edtSecret, TabSheet1, {fx, 92, 200, RowHeight}, true);
    MakeLabel(lblSecret, TabSheet1, SharedSecretCaption, {lx, 95, 230, 16}, &edtSecret);
    edtIP.setText("127.0.0.1");
    edtSecret.setText(DefaultSharedSecret());
    // The three required server fields re-check Next on every change; the Other tab has no
    // required field.
    edtIP.onChange = [this] { UpdateNextButton(); };
    sePort.onChange = [this] { UpdateNextButton(); };
    edtSecret.onChange = [this] { UpdateNextButton(); };

    // Other.
    MakeEdit(edtClientIP, TabSheet2, {fx, 10, 200, RowHeight});
    MakeLabel(lblClientIP, TabSheet2, "IP address of the client:", {lx, 13, 230, 16}, &edtClientIP);
    MakeLabel(lblClientIPTip, TabSheet2, "Tip: If not set, select automatically",
              {fx, 34, 250, 16});
    // Defaults on the Other tab: no re-authentications, a 30-second timeout, the Connect-Info text
    // below and a prefilled MAC address.
    MakeSpin(seCount, TabSheet2, {fx, 56, 90, RowHeight}, 0);
    MakeLabel(lblCount, TabSheet2, "Number of re-authentications:", {lx, 59, 230, 16}, &seCount);
    MakeSpin(seTimeout, TabSheet2, {fx, 86, 90, RowHeight}, 30);
    MakeLabel(lblTimeout, TabSheet2, "Timeout in seconds:", {lx, 89, 230, 16}, &seTimeout);
    MakeEdit(edtConnectInfo, TabSheet2, {fx, 116, 200, RowHeight});
    edtConnectInfo.setText("CONNECT 11Mbps 802.11b");
    MakeLabel(lblConnectInfo, TabSheet2, "RADIUS Connect-Info:", {lx, 119, 230, 16},
              &edtConnectInfo);
    MaskEditSettings ms;
    ms.bounds = {fx, 146, 120, RowHeight};
    ms.text = "02:00:00:00:00:01";
    // The client MAC address is a mask edit that starts with a fixed address.
    edtM.create(TabSheet2, ms);
    MakeLabel(lblM, TabSheet2, "Client MAC address(Calling-Station-Id):", {lx, 149, 230, 16},
              &edtM);
    // This label has no focus control and its check box has no caption, so the label only
    // describes the box beside it.
    MakeLabel(lbl_n, TabSheet2, "No MPPE keys expected:", {lx, 178, 230, 16});
    MakeCheck(chk_n, TabSheet2, "", {fx, 177, 20, 17});
}

void TfrmTask::createNetwork() {
    MakePage(tsNetwork, pcTask, "Network Options");
    MakeInnerPages(pcNetwork, tsNetwork);
    MakePage(tsNetworkGeneral, pcNetwork, "Network General Parameters");
    MakePage(tsNetwork2, pcNetwork, "Network Other Parameters");

    Window &g = tsNetworkGeneral;
    // The label column is wide enough for "Password for private key file:".
    const int lx = 16, fx = 170, fw = 260, tw = 350, lw = 150;
    MakeEdit(edtSSID, g, {fx, 6, fw, RowHeight});
    MakeLabel(lblSSID, g, "SSID(Network name):", {lx, 9, lw, 16}, &edtSSID);
    // Authentication and EAP method open on their first items; leaving this page with Next sets up
    // Phase2 from the EAP method's text.
    MakeList(cbxKey_mgmt, g, {fx, 32, 130, RowHeight}, KeyMgmtItems);
    MakeLabel(lblKey_mgmt, g, "Authentication:", {lx, 35, lw, 16}, &cbxKey_mgmt);
    MakeList(cbxEAP, g, {fx, 58, 130, RowHeight}, EapItems);
    MakeLabel(lblEAP, g, "EAP method:", {lx, 61, lw, 16}, &cbxEAP);
    MakeEdit(edtIdentity, g, {fx, 84, fw, RowHeight});
    MakeLabel(lblIdentity, g, "Identity:", {lx, 87, lw, 16}, &edtIdentity);
    MakeEdit(edtAnonymous_identity, g, {fx, 110, fw, RowHeight});
    MakeLabel(lblAnonymous, g, "Anonymous identity:", {lx, 113, lw, 16}, &edtAnonymous_identity);
    // Tips have no focus control and wrap within 350 pixels.
    MakeLabel(lblAnonymousTip, g, AnonymousTip, {fx, 133, tw, 40}, nullptr, true);
    MakeEdit(edtPassword, g, {fx, 174, fw, RowHeight}, true);
    MakeLabel(lblPassword, g, PasswordCaption, {lx, 177, lw, 16}, &edtPassword);
    MakeLabel(lblPasswordTip, g, PasswordTip, {fx, 197, tw, 42}, nullptr, true);
    // SSID, identity and password are required for Next; the anonymous identity is optional but
    // also re-checks it.
    edtSSID.onChange = [this] { UpdateNextButton(); };
    edtIdentity.onChange = [this] { UpdateNextButton(); };
    edtAnonymous_identity.onChange = [this] { UpdateNextButton(); };
    edtPassword.onChange = [this] { UpdateNextButton(); };

    Window &o = tsNetwork2;
    MakeEdit(edtCa_cert, o, {fx, 8, fw, RowHeight});
    MakeLabel(lblCa_cert, o, "CA certificate:", {lx, 11, lw, 16}, &edtCa_cert);
    MakeLabel(lblCa_certTip, o, CaCertTip, {fx, 31, tw, 28}, nullptr, true);
    MakeEdit(edtclient_cert, o, {fx, 64, fw, RowHeight});
    MakeLabel(lblclient_cert, o, "Client certificate:", {lx, 67, lw, 16}, &edtclient_cert);
    MakeLabel(lblclient_certTip, o, BlobTip, {fx, 87, tw, 28}, nullptr, true);
    MakeEdit(edtprivate_key, o, {fx, 120, fw, RowHeight});
    MakeLabel(lblprivate_key, o, "Client private key:", {lx, 123, lw, 16}, &edtprivate_key);
    MakeLabel(lblprivate_keyTip, o, BlobTip, {fx, 143, tw, 28}, nullptr, true);
    MakeEdit(edtprivate_key_passwd, o, {fx, 176, fw, RowHeight}, true);
    MakeLabel(lblprivate_key_passwd, o, KeyPasswdCaption, {lx, 179, lw, 16},
              &edtprivate_key_passwd);
}

void TfrmTask::createPhase() {
    MakePage(tsPhase, pcTask, "Phase Parameters");
    MakeInnerPages(pcPhase, tsPhase);
    // Phase2 is added before Phase1, so it is the first inner tab and the one FormCreate selects.
    MakePage(tsPhase2, pcPhase, "Phase2");
    MakePage(tsPhase1, pcPhase, "Phase1");

    GroupBoxSettings gs;
    gs.caption = "Phase2 (inner authentication with TLS tunnel) parameters configuration";
    gs.bounds = {8, 6, 510, 190};
    gbPhase2.create(tsPhase2, gs);
    const int lx = 16, fx = 170, fw = 260;
    MakeList(cbxEAP_PEAP, gbPhase2, {fx, 26, 160, RowHeight}, EapPeapItems);
    // Both inner-auth lists share one place; only the list for the chosen tunnelled method is
    // visible, and the label first points at the PEAP list.
    MakeList(cbxEAP_TTLS, gbPhase2, {fx, 26, 160, RowHeight}, EapTtlsItems);
    cbxEAP_TTLS.setVisible(false);
    MakeLabel(lblInnerAuth, gbPhase2, "Inner auth:", {lx, 29, 150, 16}, &cbxEAP_PEAP);
    MakeEdit(edtca_cert2, gbPhase2, {fx, 60, fw, RowHeight});
    MakeLabel(lblca_cert2, gbPhase2, "CA certificate 2:", {lx, 63, 150, 16}, &edtca_cert2);
    MakeEdit(edtclient_cert2, gbPhase2, {fx, 90, fw, RowHeight});
    MakeLabel(lblclient_cert2, gbPhase2, "Client certificate 2:", {lx, 93, 150, 16},
              &edtclient_cert2);
    MakeEdit(edtprivate_key2, gbPhase2, {fx, 120, fw, RowHeight});
    MakeLabel(lblprivate_key2, gbPhase2, "Client private key 2:", {lx, 123, 150, 16},
              &edtprivate_key2);
    MakeEdit(edtprivate_key2_passwd, gbPhase2, {fx, 150, fw, RowHeight}, true);
    MakeLabel(lblprivate_key2_passwd, gbPhase2, Key2PasswdCaption, {lx, 153, 150, 16},
              &edtprivate_key2_passwd);

    gs.caption = "Phase1 (outer authentication, i.e., TLS tunnel) parameters configuration";
    gs.bounds = {8, 6, 510, 206};
    GroupBox1.create(tsPhase1, gs);
    Window &g = GroupBox1;
    MakeCheck(chkpeapver, g, "PEAP version = ", {16, 24, 150, 17});
    // The PEAP version and label lists sit beside their boxes; the cryptobinding list starts
    // further right, after its longer caption.
    MakeList(cbxPEAPVer, g, {170, 22, 60, RowHeight}, PeapVerItems);
    MakeCheck(chkpeaplabel, g, "PEAP label = ", {16, 50, 150, 17});
    MakeList(cbxpeaplabel, g, {170, 48, 320, RowHeight}, PeapLabelItems);
    MakeCheck(chkpeap_outer_success, g, "Terminate PEAP authentication on tunneled EAP-Success",
              {16, 76, 480, 17});
    MakeCheck(chkinclude_tls_length, g,
              "Include TLS Message Length field in all TLS messages even if they are not "
              "fragmented.",
              {16, 98, 480, 17});
    MakeCheck(chkresult_ind, g, "Enable EAP-SIM and EAP-AKA to use protected result indication.",
              {16, 120, 480, 17});
    MakeCheck(chksim_min_num_chal, g,
              "Configure EAP-SIM to require three challenges (by default, it accepts 2 or 3). ",
              {16, 142, 480, 17});
    MakeCheck(chkcrypto_binding, g, "Control PEAPv0 cryptobinding behavior =", {16, 168, 230, 17});
    MakeList(cbxcrypto_binding, g, {250, 166, 240, RowHeight}, CryptoBindingItems);
    // Each option list starts disabled to match its unchecked box, and that box's click handler
    // enables the list while the box is checked.
    cbxPEAPVer.setEnabled(false);
    cbxpeaplabel.setEnabled(false);
    cbxcrypto_binding.setEnabled(false);
    chkpeapver.onClick = [this] { cbxPEAPVer.setEnabled(chkpeapver.checked()); };
    chkpeaplabel.onClick = [this] { cbxpeaplabel.setEnabled(chkpeaplabel.checked()); };
    chkcrypto_binding.onClick = [this] {
        cbxcrypto_binding.setEnabled(chkcrypto_binding.checked());
    };
}

void TfrmTask::createScheduler() {
    MakePage(tsSche, pcTask, "Scheduler");
    RadioButtonSettings rs;
    rs.caption = "Run task manually";
    rs.bounds = {24, 16, 200, 17};
    // Manual running is the default. The scheduled state is read from rbSche alone, so both
    // buttons share one handler.
    rs.checked = true;
    rbManually.create(tsSche, rs);
    rs.caption = "Schedule a task";
    rs.bounds = {24, 40, 200, 17};
    rs.checked = false;
    rbSche.create(tsSche, rs);
    ListViewSettings ls;
    ls.bounds = {24, 66, 390, 200};
    // The second column, of zero width, carries each row's scheduler job name; only the
    // description is visible.
    ls.columns = {{"Description", ListColumn::Fill}, {"TaskScheName", 0}};
    ls.showSelectionAlways = true;
    lvSche.create(tsSche, ls);
    ButtonSettings bs;
    bs.caption = AddScheduleCaption;
    bs.bounds = {424, 66, 100, 25};
    btnSche.create(tsSche, bs);
    MemoSettings ms;
    ms.visible = false;
    mmoConf.create(tsSche, ms);
    mmoOptions.create(tsSche, ms);
    mmoTask.create(tsSche, ms);
    rbManually.onClick = [this] { rbManuallyClick(); };
    rbSche.onClick = [this] { rbManuallyClick(); };
    // The schedule button's handler is guarded because it throws when the module is missing.
    btnSche.onClick = [this] { app().guard([this] { btnScheClick(); }); };
}

void TfrmTask::FormCreate() {
    RECT outer{};
    GetWindowRect(hwnd(), &outer);
    // Keeps the outer width and sets the outer height to 370 pixels.
    setSize(outer.right - outer.left, 370);
    // pcTask's tabs are never shown, so their style matters only to Windows.
    pcTask.setActivePage(&tsStart);
    pcGeneral.setActivePage(&TabSheet1);
    pcNetwork.setActivePage(&tsNetworkGeneral);
    pcPhase.setActivePage(&tsPhase2);
    // Every top-level tab is hidden, so pages change only through Next and Back.
    for (int i = 0; i < pcTask.pageCount(); ++i)
        pcTask.page(i)->setTabVisible(false);
    // tsStart is selected again once the tabs are hidden, and Next is then set for it.
    pcTask.setActivePage(&tsStart);
    UpdateNextButton();
}

// ---------------------------------------------------------------------------
// Pages

void TfrmTask::UpdateNextButton() {
    btnNext.setEnabled(false);
    const TabSheet *page = pcTask.activePage();
    bool enable = false;
    // Each page has its own rule. For example, on General with the secret empty, Next is enabled
    // only if unopenedSecrets_ holds stored text for "-s"; on Scheduler, running manually always
    // allows Finish, while scheduling needs at least one trigger row.
    if (page == &tsStart)
        enable = !edtTaskName.text().empty();
    else if (page == &tsGeneral)
        enable = !edtIP.text().empty() && !sePort.text().empty() &&
                 (!edtSecret.text().empty() || keepsUnopened("-s"));
    else if (page == &tsNetwork)
        enable = !edtSSID.text().empty() && !edtIdentity.text().empty() &&
                 (!edtPassword.text().empty() || keepsUnopened("password"));
    else if (page == &tsPhase)
        enable = true;
    else if (page == &tsSche)
        enable = !rbSche.checked() || lvSche.count() > 0;
    btnNext.setEnabled(enable);
}

// Returns -1 after refusing the first failing field and 1 when the page passes; fields after a
// failing one are not trimmed.
int TfrmTask::ValidatePage() {
    const TabSheet *page = pcTask.activePage();
    // The box names a field; when it closes the user is in that field,
    // wherever the focus was when Next was pressed.
    auto refuse = [this](TabSheet *at, TabSheet *tab, Control &field, const char *message) {
        pcTask.setActivePage(at);
        // tab is null for top-level pages without inner tabs.
        if (tab)
            tab->pageControl()->setActivePage(tab);
        ShowWarning(message);
        // Next is re-checked because the trim may have emptied a field that had enabled it.
        UpdateNextButton();
        FocusAsTab(field.hwnd());
        return -1;
    };
    if (page == &tsStart) {
        if (!TrimField(edtTaskName))
            return refuse(&tsStart, nullptr, edtTaskName, "The task name is empty!");
    } else if (page == &tsGeneral) {
        if (!TrimField(edtIP))
            return refuse(&tsGeneral, &TabSheet1, edtIP,
                          "The IP address of the authentication server is empty!");
        if (!TrimField(sePort))
            return refuse(&tsGeneral, &TabSheet1, sePort,
                          "The UDP port of the authentication server is empty!");
        // An empty secret passes only when a stored secret under "-s" is kept.
        if (!TrimField(edtSecret) && !keepsUnopened("-s"))
            return refuse(&tsGeneral, &TabSheet1, edtSecret,
                          "The shared secret with the authentication server is empty!");
        // Refused here rather than at Finish, three pages on.
        const std::string fault = SharedSecretFault(
            edtSecret.text(), CodePageCodec(Context.AnsiCodePage, Context.CommandCodePage));
        // SharedSecretFault gets the text and a codec built from Context's two code pages; any
        // non-empty result is shown as the warning.
        if (!fault.empty())
            return refuse(&tsGeneral, &TabSheet1, edtSecret, fault.c_str());
    } else if (page == &tsNetwork) {
        if (!TrimField(edtSSID))
            return refuse(&tsNetwork, &tsNetworkGeneral, edtSSID, "SSID is empty!");
        if (!TrimField(edtIdentity))
            return refuse(&tsNetwork, &tsNetworkGeneral, edtIdentity, "Identity is empty!");
        // The optional anonymous identity is trimmed but never refused.
        TrimField(edtAnonymous_identity);
        if (!TrimField(edtPassword) && !keepsUnopened("password"))
            return refuse(&tsNetwork, &tsNetworkGeneral, edtPassword, "Password is empty!");
    } else if (page == &tsSche) {
        // A manual run needs no schedule rows.
        if (rbSche.checked() && lvSche.count() == 0)
            return refuse(&tsSche, nullptr, lvSche, "The schedule method is empty!");
    }
    return 1;
}

void TfrmTask::btnNextClick() {
    if (ValidatePage() < 0)
        return;
    TabSheet *page = pcTask.activePage();
    // Leaving Network Options decides what Phase2 shows, from the EAP method just chosen.
    if (page == &tsNetwork)
        SetPhase2Controls();
    // At Finish, a set TaskIsRunning that reports TaskID as running blocks the save; otherwise a
    // SaveTask result of 1 closes the dialog with IDOK, and any other result leaves it open.
    if (page == &tsSche) {
        // The wizard stays open with the user's edits until the run ends.
        if (TaskIsRunning && TaskIsRunning(TaskID)) {
            ShowWarning("The task is running now: its files cannot be changed while it runs. "
                        "Press Finish again when the run has ended.");
            return;
        }
        if (SaveTask() == 1)
            setModalResult(IDOK);
        return;
    }
    // The page after the current one by index; Finish is shown on the Scheduler page, and Back on
    // every page but Start.
    TabSheet *next = pcTask.page(page->pageIndex() + 1);
    pcTask.setActivePage(next);
    UpdateNextButton();
    btnNext.setCaption(next == &tsSche ? FinishCaption : NextCaption);
    btnBack.setEnabled(next != &tsStart);
    // However Next was pressed, the user goes on in the shown page.
    pcTask.focusActivePage();
}

void TfrmTask::btnBackClick() {
    TabSheet *page = pcTask.activePage();
    // Back does nothing on the first page.
    if (page == &tsStart)
        return;
    TabSheet *previous = pcTask.page(page->pageIndex() - 1);
    pcTask.setActivePage(previous);
    btnNext.setCaption(NextCaption);
    // Next is enabled without a check: the page returned to was validated when it was left, and
    // its fields have not changed since.
    btnNext.setEnabled(true);
    btnBack.setEnabled(previous != &tsStart);
    // As after Next, focus moves into the shown page.
    pcTask.focusActivePage();
}

void TfrmTask::SetPhase2Controls() {
    // For example, EAP method "TTLS" enables the Phase2 group and shows the TTLS list with the
    // label leading to it; "TLS" disables the group, but innerShown_ keeps the last PEAP or TTLS
    // choice, so the shown list stays for a later return.
    const std::string method = cbxEAP.text();
    const bool peap = method == "PEAP";
    const bool ttls = method == "TTLS";
    // phase2Enabled_ also decides whether ToRecord stores an inner method.
    phase2Enabled_ = peap || ttls;
    gbPhase2.setControlsEnabled(phase2Enabled_);
    if (peap || ttls)
        innerShown_ = method;
    cbxEAP_PEAP.setVisible(innerShown_ == "PEAP");
    cbxEAP_TTLS.setVisible(innerShown_ == "TTLS");
    // The label's focus control follows the visible list; when innerShown_ is neither PEAP nor
    // TTLS it points at the TTLS list.
    lblInnerAuth.setFocusControl(innerShown_ == "PEAP" ? static_cast<Control *>(&cbxEAP_PEAP)
                                                       : &cbxEAP_TTLS);
}

// ---------------------------------------------------------------------------
// Scheduler page

void TfrmTask::rbManuallyClick() {
    // A greyed background while running manually makes the list look disabled; both the list and
    // text backgrounds change, and the list is repainted.
    const bool scheduled = rbSche.checked();
    const COLORREF ground = GetSysColor(scheduled ? COLOR_WINDOW : COLOR_BTNFACE);
    SendMessageA(lvSche.hwnd(), LVM_SETBKCOLOR, 0, ground);
    SendMessageA(lvSche.hwnd(), LVM_SETTEXTBKCOLOR, 0, ground);
    InvalidateRect(lvSche.hwnd(), nullptr, TRUE);
    lvSche.setEnabled(scheduled);
    btnSche.setEnabled(scheduled);
    // Switching the method changes the Scheduler page's rule for Next.
    UpdateNextButton();
}

void TfrmTask::btnScheClick() {
    // Without the module the click throws an Error and changes nothing.
    if (!dmJclTaskSche)
        throw Error("The Task Scheduler cannot be reached.");
    TdmJclTaskSche &module = *dmJclTaskSche;
    // The module gets the task ID, the wizard's list and the wizard as parent before adding or
    // editing.
    module.JobParams = TaskID;
    module.TriggerListView = lvSche.hwnd();
    module.ParentWnd = hwnd();
    // An empty list means there is no job yet, so a job name is made from TaskID and a trigger is
    // added; otherwise the existing triggers are edited.
    if (lvSche.count() == 0) {
        JobName = TaskJobName(TaskID);
        module.JobName = JobName;
        module.AddSchedule();
    } else {
        module.EditSchedule();
    }
    // The caption and JobName follow the list once the module returns; if the list is still empty,
    // for example when no trigger was added, JobName is cleared.
    if (lvSche.count() > 0) {
        btnSche.setCaption(EditScheduleCaption);
    } else {
        btnSche.setCaption(AddScheduleCaption);
        JobName.clear();
    }
    UpdateNextButton();
}

std::vector<ScheduleRow> TfrmTask::scheduleRows() const {
    std::vector<ScheduleRow> rows;
    const int count = ListRowCount(lvSche.hwnd());
    for (int i = 0; i < count; ++i)
        rows.push_back({ListCellText(lvSche.hwnd(), i, 0), ListCellText(lvSche.hwnd(), i, 1)});
    return rows;
}

void TfrmTask::setScheduleRows(const std::vector<ScheduleRow> &rows) {
    // Returns early only when the given rows and the list are both empty; otherwise the list is
    // rebuilt row by row, with the job name in column 1.
    if (rows.size() == scheduleRows().size() && rows.empty())
        return;
    lvSche.clear();
    for (size_t i = 0; i < rows.size(); ++i) {
        ListAddRow(lvSche.hwnd(), rows[i].Description);
        ListSetCell(lvSche.hwnd(), static_cast<int>(i), 1, rows[i].TaskScheName);
    }
}

// ---------------------------------------------------------------------------
// Values

TaskRecord TfrmTask::ToRecord() const {
    // Each control maps to the record field of the same name; lists store item indexes rather than
    // text, so a record depends on the order of their items.
    TaskRecord r;
    r.WizardMode = WizardMode;
    r.TaskID = TaskID;
    r.edtTaskName = edtTaskName.text();
    r.edtCreator = edtCreator.text();
    r.mmoComments = PlainText(mmoComments);
    r.edtIP = edtIP.text();
    r.sePort = sePort.text();
    r.edtSecret = edtSecret.text();
    r.edtClientIP = edtClientIP.text();
    r.seCount = seCount.text();
    r.seTimeout = seTimeout.text();
    r.edtConnectInfo = edtConnectInfo.text();
    r.edtM = edtM.text();
    r.chk_n = chk_n.checked();
    r.edtSSID = edtSSID.text();
    r.cbxKey_mgmt = cbxKey_mgmt.itemIndex();
    r.cbxEAP = cbxEAP.itemIndex();
    r.edtIdentity = edtIdentity.text();
    r.edtAnonymous_identity = edtAnonymous_identity.text();
    r.edtPassword = edtPassword.text();
    r.edtCa_cert = edtCa_cert.text();
    r.edtclient_cert = edtclient_cert.text();
    r.edtprivate_key = edtprivate_key.text();
    r.edtprivate_key_passwd = edtprivate_key_passwd.text();
    r.chkpeapver = chkpeapver.checked();
    r.cbxPEAPVer = cbxPEAPVer.itemIndex();
    r.chkpeaplabel = chkpeaplabel.checked();
    r.cbxpeaplabel = cbxpeaplabel.itemIndex();
    r.chkpeap_outer_success = chkpeap_outer_success.checked();
    r.chkinclude_tls_length = chkinclude_tls_length.checked();
    r.chkresult_ind = chkresult_ind.checked();
    r.chksim_min_num_chal = chksim_min_num_chal.checked();
    r.chkcrypto_binding = chkcrypto_binding.checked();
    r.cbxcrypto_binding = cbxcrypto_binding.itemIndex();
    r.gbPhase2Enabled = phase2Enabled_;
    // With EAP method TLS, phase2Enabled_ is false and Innerauth is empty even while a PEAP or
    // TTLS list is shown.
    r.Innerauth = phase2Enabled_ ? innerShown_ : std::string();
    r.cbxEAP_PEAP = cbxEAP_PEAP.itemIndex();
    r.cbxEAP_TTLS = cbxEAP_TTLS.itemIndex();
    r.edtca_cert2 = edtca_cert2.text();
    r.edtclient_cert2 = edtclient_cert2.text();
    r.edtprivate_key2 = edtprivate_key2.text();
    r.edtprivate_key2_passwd = edtprivate_key2_passwd.text();
    r.rbSche = rbSche.checked();
    r.lvSche = scheduleRows();
    // The schedule button's caption is stored too, and FromRecord puts it back as it was.
    r.btnSche = btnSche.caption();
    r.UnopenedSecrets = unopenedSecrets_;
    return r;
}

void TfrmTask::FromRecord(const TaskRecord &r) {
    // TaskID is read back, but WizardMode stays as it is set on the form.
    TaskID = r.TaskID;
    edtTaskName.setText(r.edtTaskName);
    edtCreator.setText(r.edtCreator);
    mmoComments.setText(r.mmoComments);
    edtIP.setText(r.edtIP);
    sePort.setText(r.sePort);
    edtSecret.setText(r.edtSecret);
    edtClientIP.setText(r.edtClientIP);
    seCount.setText(r.seCount);
    seTimeout.setText(r.seTimeout);
    edtConnectInfo.setText(r.edtConnectInfo);
    edtM.setText(r.edtM);
    chk_n.setChecked(r.chk_n);
    edtSSID.setText(r.edtSSID);
    cbxKey_mgmt.setItemIndex(r.cbxKey_mgmt);
    cbxEAP.setItemIndex(r.cbxEAP);
    edtIdentity.setText(r.edtIdentity);
    edtAnonymous_identity.setText(r.edtAnonymous_identity);
    edtPassword.setText(r.edtPassword);
    edtCa_cert.setText(r.edtCa_cert);
    edtclient_cert.setText(r.edtclient_cert);
    edtprivate_key.setText(r.edtprivate_key);
    edtprivate_key_passwd.setText(r.edtprivate_key_passwd);
    // Setting a box runs its click handler, so each list follows its box.
    cbxPEAPVer.setItemIndex(r.cbxPEAPVer);
    chkpeapver.setChecked(r.chkpeapver);
    cbxpeaplabel.setItemIndex(r.cbxpeaplabel);
    chkpeaplabel.setChecked(r.chkpeaplabel);
    chkpeap_outer_success.setChecked(r.chkpeap_outer_success);
    chkinclude_tls_length.setChecked(r.chkinclude_tls_length);
    chkresult_ind.setChecked(r.chkresult_ind);
    chksim_min_num_chal.setChecked(r.chksim_min_num_chal);
    cbxcrypto_binding.setItemIndex(r.cbxcrypto_binding);
    chkcrypto_binding.setChecked(r.chkcrypto_binding);
    // The task file may show one inner list; leaving Network Options decides.
    if (r.Innerauth == "PEAP" || r.Innerauth == "TTLS") {
        innerShown_ = r.Innerauth;
        cbxEAP_PEAP.setVisible(innerShown_ == "PEAP");
        cbxEAP_TTLS.setVisible(innerShown_ == "TTLS");
    }
    // Both lists get their indexes whether shown or not, so switching the method later keeps each
    // stored choice.
    cbxEAP_PEAP.setItemIndex(r.cbxEAP_PEAP);
    cbxEAP_TTLS.setItemIndex(r.cbxEAP_TTLS);
    edtca_cert2.setText(r.edtca_cert2);
    edtclient_cert2.setText(r.edtclient_cert2);
    edtprivate_key2.setText(r.edtprivate_key2);
    edtprivate_key2_passwd.setText(r.edtprivate_key2_passwd);
    // Rows go in before the radio buttons, and the final rbManuallyClick sets the list's look, its
    // button and Next from the restored choice.
    setScheduleRows(r.lvSche);
    rbSche.setChecked(r.rbSche);
    rbManually.setChecked(!r.rbSche);
    btnSche.setCaption(r.btnSche);
    // unopenedSecrets_ comes from the record, so a load decides which empty secrets may stay
    // empty.
    unopenedSecrets_ = r.UnopenedSecrets;
    rbManuallyClick();
}

// ---------------------------------------------------------------------------
// Loading and saving

void TfrmTask::FormShow() {
    // The show step and LoadTask share loadThrough and differ only in the outside loader they
    // pass.
    loadThrough(::FormShow);
}

void TfrmTask::LoadTask() {
    loadThrough(::LoadTask);
}

void TfrmTask::loadThrough(void (*load)(TaskRecord &, const TaskContext &)) {
    // The record starts from the form's current values, so the loader sees TaskID and the
    // defaults, and FromRecord then shows what the loader left.
    TaskRecord r = ToRecord();
    try {
        load(r, Context);
    } catch (...) {
        // What was read before the failure is shown, and the ID kept.
        FromRecord(r);
        throw;
    }
    FromRecord(r);
    // Shown once the wizard is, over it: the show step runs before the
    // window appears. The window may be gone by the time the call runs.
    if (!unopenedSecrets_.empty()) {
        const HWND wizard = hwnd();
        // Only the handle is captured; FormOfWindow maps it back, and the warning comes only if
        // that window is still a shown TfrmTask.
        app().post([wizard] {
            if (auto *shown = dynamic_cast<TfrmTask *>(FormOfWindow(wizard)))
                if (shown->visible())
                    shown->warnUnopenedSecrets();
        });
    }
}

int TfrmTask::SaveTask() {
    TaskRecord r = ToRecord();
    // A result of 1 is what btnNextClick takes as saved.
    const int result = ::SaveTask(r, Context);
    // Saving trims some fields and may delete the job: show what was saved.
    FromRecord(r);
    return result;
}

bool TfrmTask::keepsUnopened(const char *key) const {
    // Callers pass "-s" for the shared secret and "password" for the network password; true when
    // unopenedSecrets_ holds stored text under that key, so the empty field is accepted.
    return UnopenedStoredText(unopenedSecrets_, key) != nullptr;
}

void TfrmTask::warnUnopenedSecrets() {
    // There is nothing to say when every secret could be read.
    if (unopenedSecrets_.empty())
        return;
    std::string names;
    // Captions are joined with ", ", so captions A and B give "A, B".
    for (const std::string &caption : UnopenedSecretCaptions(unopenedSecrets_))
        names += (names.empty() ? "" : ", ") + caption;
    ShowWarning("These secrets of the task were saved on another computer and cannot be read "
                "here: " +
                names +
                ". Leave them empty to keep them as they are stored, or type them again. Runs on "
                "this computer go without the ones left empty.");
}
