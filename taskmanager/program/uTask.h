// The task wizard: five pages (Start, General Options, Network Options,
// Phase Parameters, Scheduler) walked with Back and Next, each Next checking
// the page it leaves; Finish writes the task's files. The values move
// between the controls and the task record of taskfiles, whose FormShow,
// LoadTask and SaveTask do the file work.
#ifndef KESTROVANE_UTASK_H
#define KESTROVANE_UTASK_H

#include "taskmanager/taskfiles/uTaskFiles.h"
#include "taskmanager/taskfiles/uTaskRecord.h"
#include "winui/button.h"
#include "winui/checkbox.h"
#include "winui/combobox.h"
#include "winui/edit.h"
#include "winui/form.h"
#include "winui/groupbox.h"
#include "winui/label.h"
#include "winui/listview.h"
#include "winui/maskedit.h"
#include "winui/memo.h"
#include "winui/pagecontrol.h"
#include "winui/panel.h"
#include "winui/radiobutton.h"
#include "winui/spinedit.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class TdmJclTaskSche;

// The task files' view of the scheduler module: the module lists into and
// deletes from the wizard's trigger list, so each call first points the
// module at that list.
class WizardScheduleStore : public TaskScheduleStore {
public:
    WizardScheduleStore(TdmJclTaskSche &module, HWND triggerList)
        : module_(module), list_(triggerList) {}
    void LoadSchedule(const std::string &jobName, std::vector<ScheduleRow> &rows) override;
    void DeleteSchedule(const std::vector<ScheduleRow> &rows) override;

private:
    TdmJclTaskSche &module_;
    HWND list_;
};

class TfrmTask : public winui::Form {
public:
    explicit TfrmTask(winui::Form *owner);

    // In: the source task's ID (EDIT, DUPLICATE), empty for a new task.
    // Out after OK: the ID of the task Finish wrote.
    std::string TaskID;
    // "Kestrovane - " + TaskID once btnSche added a job that lists triggers.
    std::string JobName;
    // "NEW", "EDIT" or "DUPLICATE".
    std::string WizardMode;

    // Where the task's files go; WorkDir and ProgramDir default to the
    // program's own, Schedule to the scheduler module over lvSche.
    TaskContext Context;
    // Whether the task of that ID runs now; set by the main window. Finish
    // asks it as it acts: a scheduled start may begin the task while the
    // wizard is open, and its files are not rewritten under the run.
    std::function<bool(const std::string &ID)> TaskIsRunning;

    void FormCreate();
    void FormShow();
    void UpdateNextButton();
    int ValidatePage();
    void btnNextClick();
    void btnBackClick();
    void rbManuallyClick();
    void btnScheClick();
    // Enables the phase-2 controls and shows the inner list by cbxEAP.
    void SetPhase2Controls();
    void LoadTask();
    int SaveTask();

    // The controls' values as a task record, and back.
    TaskRecord ToRecord() const;
    void FromRecord(const TaskRecord &r);

    winui::PageControl pcTask;
    winui::TabSheet tsStart, tsGeneral, tsNetwork, tsPhase, tsSche;

    // Start.
    winui::Label lblTaskName, lblCreator, lblComments;
    winui::Edit edtTaskName, edtCreator;
    winui::Memo mmoComments;

    // General Options.
    winui::PageControl pcGeneral;
    winui::TabSheet TabSheet1, TabSheet2;
    winui::Label lblIP, lblPort, lblSecret;
    winui::Edit edtIP;
    winui::SpinEdit sePort;
    winui::Edit edtSecret;
    winui::Label lblClientIP, lblClientIPTip, lblCount, lblTimeout, lblConnectInfo, lblM, lbl_n;
    winui::Edit edtClientIP;
    winui::SpinEdit seCount, seTimeout;
    winui::Edit edtConnectInfo;
    winui::MaskEdit edtM;
    winui::CheckBox chk_n;

    // Network Options.
    winui::PageControl pcNetwork;
    winui::TabSheet tsNetworkGeneral, tsNetwork2;
    winui::Label lblSSID, lblKey_mgmt, lblEAP, lblIdentity, lblAnonymous, lblAnonymousTip,
        lblPassword, lblPasswordTip;
    winui::Edit edtSSID;
    winui::ComboBox cbxKey_mgmt, cbxEAP;
    winui::Edit edtIdentity, edtAnonymous_identity, edtPassword;
    winui::Label lblCa_cert, lblCa_certTip, lblclient_cert, lblclient_certTip, lblprivate_key,
        lblprivate_keyTip, lblprivate_key_passwd;
    winui::Edit edtCa_cert, edtclient_cert, edtprivate_key, edtprivate_key_passwd;

    // Phase Parameters.
    winui::PageControl pcPhase;
    winui::TabSheet tsPhase2, tsPhase1;
    winui::GroupBox gbPhase2;
    winui::Label lblInnerAuth, lblca_cert2, lblclient_cert2, lblprivate_key2,
        lblprivate_key2_passwd;
    winui::ComboBox cbxEAP_PEAP, cbxEAP_TTLS;
    winui::Edit edtca_cert2, edtclient_cert2, edtprivate_key2, edtprivate_key2_passwd;
    winui::GroupBox GroupBox1;
    winui::CheckBox chkpeapver, chkpeaplabel, chkpeap_outer_success, chkinclude_tls_length,
        chkresult_ind, chksim_min_num_chal, chkcrypto_binding;
    winui::ComboBox cbxPEAPVer, cbxpeaplabel, cbxcrypto_binding;

    // Scheduler.
    winui::RadioButton rbManually, rbSche;
    winui::ListView lvSche;
    winui::Button btnSche;
    winui::Memo mmoConf, mmoOptions, mmoTask;

    // Bottom strip.
    winui::Panel Panel2;
    winui::Button btnBack, btnNext, btnCancel;

private:
    void createStart();
    void createGeneral();
    void createNetwork();
    void createPhase();
    void createScheduler();
    void createButtons();
    std::vector<ScheduleRow> scheduleRows() const;
    void setScheduleRows(const std::vector<ScheduleRow> &rows);
    // Runs FormShow or LoadTask of taskfiles over the controls' values and
    // shows what it read, also when it fails.
    void loadThrough(void (*load)(TaskRecord &, const TaskContext &));
    // Whether the secret under `key` could not be opened, so that its empty
    // field stands for "keep the stored text".
    bool keepsUnopened(const char *key) const;
    void warnUnopenedSecrets();

    std::unique_ptr<WizardScheduleStore> store_;
    bool phase2Enabled_ = true;
    std::string innerShown_ = "PEAP"; // the inner list in view: "PEAP" or "TTLS"
    std::vector<UnopenedSecret> unopenedSecrets_;
};

#endif
