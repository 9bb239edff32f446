#include "uMain.h"

#include "jclTaskSche.h"
#include "trim.h"
#include "uGlobal.h"
#include "uSettings.h"

#include <cstring>

const char MainWindowClass[] = "TfrmMain";
const char MainWindowCaption[] = "Kestrovane";

TfrmMain *frmMain;

std::string CopyDataText(const COPYDATASTRUCT *data) {
    if (!data || !data->lpData || data->cbData == 0)
        return std::string();
    const char *bytes = static_cast<const char *>(data->lpData);
    const void *zero = memchr(bytes, 0, data->cbData);
    size_t length = zero ? static_cast<const char *>(zero) - bytes : data->cbData;
    return std::string(bytes, length);
}

TfrmMain::TfrmMain() {
    winui::FormSettings s;
    s.className = MainWindowClass;
    s.caption = MainWindowCaption;
    s.width = 806;
    s.height = 480;
    s.position = winui::Position::ScreenCenter;
    s.fontName = "Tahoma";
    s.fontPoints = 8;
    create(s);

    TimerScheRun.setInterval(1);
    TimerScheRun.setEnabled(false);
    TimerScheRun.onTimer = [this] { TimerScheRunTimer(); };

    addMessageHandler(WM_COPYDATA, [this](WPARAM, LPARAM lp, LRESULT &result) {
        WMCopyData(reinterpret_cast<const COPYDATASTRUCT *>(lp));
        result = 0;
        return true;
    });

    onCreate = [this] { FormCreate(); };
    doCreate();
}

void TfrmMain::FormCreate() {
    MinimizeOnStart = ReadOptionInteger(OptionsFileName, OptionMinimize);
    // Starting hidden in the notification area comes with the tray icon;
    // until then the window always shows.
    show();
}

void TfrmMain::WMCopyData(const COPYDATASTRUCT *data) {
    // Only keep the ID here: the sender waits until this returns.
    std::string id = winui::Trim(CopyDataText(data));
    if (id.empty())
        return;
    ScheRunTaskID = id;
    TimerScheRun.setEnabled(true);
}

void TfrmMain::TimerScheRunTimer() {
    TimerScheRun.setEnabled(false);
    RunScheduledTask(ScheRunTaskID);
}

void TfrmMain::RunScheduledTask(const std::string &ID) {
    for (TaskRow &row : TaskRows) {
        if (row.ID != ID)
            continue;
        if (row.ImageIndex == 0) {
            StartTask(row);
            UpdateTaskActions();
        }
        if (!row.ScheName.empty())
            row.NextRunTime = dmJclTaskSche->NextRunTimeText(row.ScheName);
        return;
    }
}

void TfrmMain::StartTask(TaskRow &row) {
    row.ImageIndex = 1;
    StartedTasks.push_back(row.ID);
}

void TfrmMain::UpdateTaskActions() {
    // No row actions exist yet: they come with the tool bar and menus.
}

void TfrmMain::lvTaskClick() {
    UpdateTaskActions();
}
