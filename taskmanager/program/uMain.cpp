#include "taskmanager/program/uMain.h"

#include "taskmanager/program/FormStyle.h"
#include "taskmanager/program/uFrameTaskLog.h"
#include "taskmanager/program/uGlobal.h"
#include "taskmanager/program/uSettings.h"
#include "taskmanager/scheduler/jclTaskSche.h"
#include "taskmanager/scheduler/uStartServices.h"
#include "taskmanager/taskfiles/uTaskJob.h"
#include "taskmanager/taskfiles/uTaskRecord.h"
#include "taskmanager/taskfiles/uTaskRowKeys.h"
#include "winui/app.h"
#include "winui/handles.h"
#include "winui/modal.h"
#include "winui/trim.h"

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

bool TaskFileEntry(DWORD attributes, const std::string &name, std::string &ID) {
    // Exactly the archive attribute: no folders, no read-only, hidden,
    // system or compressed files, none whose archive bit was cleared.
    if (attributes != FILE_ATTRIBUTE_ARCHIVE || name == "." || name == "..")
        return false;
    size_t dot = name.rfind('.');
    if (dot == std::string::npos)
        return false;
    std::string ext = name.substr(dot);
    for (char &c : ext)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    if (ext != ".TXT" || dot == 0)
        return false;
    ID = name.substr(0, dot);
    return true;
}

std::string ScheduleText(const TJclScheduledTask &job) {
    switch (job.TriggerCount()) {
    case 0:
        return "Not Scheduled";
    case 1:
        return job.TriggerText(0);
    default:
        return "Multiple schedule times";
    }
}

TfrmMain::TfrmMain() {
    winui::FormSettings s = ProgramFormSettings(MainWindowClass, MainWindowCaption);
    s.width = 806;
    s.height = 480;
    s.position = winui::Position::ScreenCenter;
    create(s);

    il24.create(24, 24);
    il24.addBitmap("IL24");
    ImageList1.create(19, 19);
    ImageList1.addBitmap("ROWIMAGES");
    ilLog.create(16, 16);
    ilLog.addBitmap("LOGIMAGES");
    ilTray.create(16, 16);
    ilTray.addBitmap("TRAYIMAGE");

    createActions();
    createMenus();
    createToolBars();
    winui::StatusBarSettings sb;
    sb.panelWidths = {200, 100};
    StatusBar1.create(*this, sb);
    // The task list first in tab order: the window opens with the focus on it.
    createTaskList();
    createLogPane();

    SaveDlg.create(
        {.filter = "Log Files (*.log)|*.log|Text Files (*.txt)|*.txt|All Files (*.*)|*.*",
         .filterIndex = 1,
         .defaultExt = "log"});

    Timer1.setInterval(1);
    Timer1.onTimer = [this] { Timer1Timer(); };
    TimerExitApp.setInterval(500);
    TimerExitApp.onTimer = [this] { TimerExitAppTimer(); };
    TimerScheRun.setInterval(1);
    TimerScheRun.onTimer = [this] { TimerScheRunTimer(); };
    // Longer than the gap between two repeated or quickly typed keys.
    TimerLogRest.setInterval(200);
    TimerLogRest.onTimer = [this] { TimerLogRestTimer(); };

    winui::TrayIconSettings tray;
    tray.icons = &ilTray;
    tray.popupMenu = &pmuTray;
    tray.hideOnStartup = true;
    RzTrayIcon1 = std::make_unique<winui::TrayIcon>();
    RzTrayIcon1->create(*this, tray);

    addMessageHandler(WM_COPYDATA, [this](WPARAM, LPARAM lp, LRESULT &result) {
        WMCopyData(reinterpret_cast<const COPYDATASTRUCT *>(lp));
        result = 0;
        return true;
    });

    onCreate = [this] { FormCreate(); };
    onShow = [this] { FormShow(); };
    onCloseQuery = [this] { return FormCloseQuery(); };
    // The main form before FormCreate shows it: a close during the first
    // showing, which waits for the Task Scheduler service handling messages,
    // then ends the program as any close of this window does.
    winui::app().setMainForm(this);
    doCreate();
}

// The run pages go first, each frame ending its run, then its page; then
// the other members in reverse order of declaration, the tray icon and the
// window's controls. The pages leave runPages_ before they go: an error box
// of a frame that goes runs a message loop, and a release posted before
// then must find none of them there.
TfrmMain::~TfrmMain() {
    std::vector<std::shared_ptr<RunPage>> pages;
    pages.swap(runPages_);
    pages.clear();
}

void TfrmMain::createActions() {
    acRun.create({.caption = "Run",
                  .hint = "Start run the selected task",
                  .imageIndex = imgRun,
                  .enabled = false});
    acStop.create({.caption = "Stop",
                   .hint = "Stop the selected task.",
                   .imageIndex = imgStop,
                   .enabled = false});
    acProperties.create({.caption = "Edit",
                         .hint = "Edit the selected task.",
                         .imageIndex = imgEdit,
                         .enabled = false});
    acDelete.create({.caption = "Delete",
                     .hint = "Delete the selected task.",
                     .imageIndex = imgDelete,
                     .enabled = false});
    acEnable.create({.caption = "Enable",
                     .hint = "Activate the schedule trigger for the selected task.",
                     .imageIndex = imgEnable,
                     .enabled = false});
    acDisable.create({.caption = "Disable",
                      .hint = "Deactivate the schedule trigger for the selected task",
                      .imageIndex = imgDisable,
                      .enabled = false});
    acDuplicate.create({.caption = "Duplicate",
                        .hint = "Duplicate the selected task.",
                        .imageIndex = imgDuplicate,
                        .enabled = false});
    acNew.create({.caption = "New Task", .hint = "Create a new task", .imageIndex = imgNew});
    acSettings.create({.caption = "Settings", .imageIndex = imgSettings});
    acHelpContents.create(
        {.caption = "Help Contents", .hint = "Help Contents", .imageIndex = imgHelpContents});
    acHomePage.create({.caption = "Home Page", .imageIndex = imgHomePage});
    acAbout.create({.caption = "About...", .imageIndex = imgAbout});
    acShow.create({.caption = "Show"});
    acHide.create({.caption = "Hide"});
    acExit.create({.caption = "Exit", .hint = "Closes the application", .imageIndex = imgExit});

    acRun.onExecute = [this] { acRunExecute(); };
    acStop.onExecute = [this] { acStopExecute(); };
    acProperties.onExecute = [this] { acPropertiesExecute(); };
    acDelete.onExecute = [this] { acDeleteExecute(); };
    acEnable.onExecute = [this] { acEnableExecute(); };
    acDisable.onExecute = [this] { acDisableExecute(); };
    acDuplicate.onExecute = [this] { acDuplicateExecute(); };
    acNew.onExecute = [this] { acNewExecute(); };
    acSettings.onExecute = [this] { acSettingsExecute(); };
    acHelpContents.onExecute = [this] { acHelpContentsExecute(); };
    acHomePage.onExecute = [this] { acHomePageExecute(); };
    acAbout.onExecute = [this] { acAboutExecute(); };
    acShow.onExecute = [this] { acShowExecute(); };
    acHide.onExecute = [this] { acHideExecute(); };
    acExit.onExecute = [this] { acExitExecute(); };
}

// The task actions as the Actions menu and the list's pop-up menu show them.
static void AddTaskActions(winui::Menu &menu, TfrmMain &f) {
    menu.add(f.acNew);
    menu.addSeparator();
    menu.add(f.acRun);
    menu.add(f.acStop);
    menu.addSeparator();
    menu.add(f.acProperties);
    menu.add(f.acDelete);
    menu.add(f.acDuplicate);
    menu.addSeparator();
    menu.add(f.acEnable);
    menu.add(f.acDisable);
}

void TfrmMain::createMenus() {
    MainMenu.create(*this, {.images = &il24});
    MainMenu.addMenu("&File").add(acExit);
    AddTaskActions(MainMenu.addMenu("&Actions"), *this);
    MainMenu.addMenu("&Tools").add(acSettings);
    winui::Menu &help = MainMenu.addMenu("&Help");
    help.add(acHelpContents);
    help.addSeparator();
    help.add(acHomePage);
    help.add(acAbout);

    popSelected.create({.images = &il24});
    AddTaskActions(popSelected, *this);

    pmuTray.create({});
    pmuTray.add(acAbout);
    pmuTray.addSeparator();
    pmuTray.add(acHide);
    pmuTray.add(acShow);
    pmuTray.addSeparator();
    pmuTray.add(acExit);
}

void TfrmMain::createToolBars() {
    winui::ToolBarSettings ts;
    ts.height = 48;
    ts.buttonHeight = 44;
    ts.imageSize = 24;
    ts.captionsBelow = true;
    ts.images = &il24;
    ToolBar.create(*this, ts);
    const int width = 53;
    btnNew.create(ToolBar, acNew, width);
    btnRun.create(ToolBar, acRun, width);
    ToolButton4.create(ToolBar, {.divider = true});
    btnStop.create(ToolBar, acStop, width);
    btnProp.create(ToolBar, acProperties, width);
    ToolButton5.create(ToolBar, {.divider = true});
    btnDelete.create(ToolBar, acDelete, width);
    ToolButton1.create(ToolBar, acDuplicate, width);
    ToolButton6.create(ToolBar, {.divider = true});
    btnEnbale.create(ToolBar, acEnable, width);
    btnDisable.create(ToolBar, acDisable, width);
}

void TfrmMain::createLogPane() {
    winui::PanelSettings ps;
    ps.bounds = {0, 0, 0, 211};
    ps.align = winui::Align::Bottom;
    ps.border = true;
    PanelLog.create(*this, ps);
    PanelLog.setMinSize(0, 10);

    winui::ToolBarSettings ts;
    ts.height = 26;
    ts.buttonHeight = 22;
    ts.imageSize = 16;
    ts.images = &ilLog;
    ts.tabStop = true; // no menu offers its buttons
    ToolBar1.create(PanelLog, ts);
    sbClearLog.create(ToolBar1, {.caption = "Clear Log", .width = 85, .imageIndex = 0});
    ToolButton2.create(ToolBar1, {.divider = true});
    sbSaveAs.create(ToolBar1, {.caption = "Save as...", .width = 85, .imageIndex = 1});
    ToolButton3.create(ToolBar1, {.divider = true});
    sbRefreshLog.create(ToolBar1, {.caption = "Refresh Log", .width = 85, .imageIndex = 2});
    sbClearLog.onClick = [this] { sbClearLogClick(); };
    sbSaveAs.onClick = [this] { sbSaveAsClick(); };
    sbRefreshLog.onClick = [this] { sbRefreshLogClick(); };

    winui::PageControlSettings pc;
    pc.align = winui::Align::Client;
    pc.tabsAtBottom = true;
    pcLog.create(PanelLog, pc);
    tsLogAll.create(pcLog, {.caption = "Log View", .tabVisible = true});
    winui::RichEditSettings rs;
    rs.align = winui::Align::Client;
    rs.wordWrap = false;
    rs.verticalScrollBar = true;
    rs.fontName = "Tahoma";
    rs.fontHeight = -11;
    // The logs are 8-bit text of the system's code page: a Chinese
    // character set would show them as empty boxes where no Chinese font
    // is installed, and their upper half as Chinese where one is.
    rs.charset = DEFAULT_CHARSET;
    re_Log.create(tsLogAll, rs);
}

void TfrmMain::createTaskList() {
    winui::ListViewSettings ls;
    ls.align = winui::Align::Client;
    ls.columns = {{"Name", 148},
                  {"Schedule", winui::ListColumn::Fill},
                  {"Next Run Time", 115},
                  {"Last Run Time", 115},
                  {"Schedule Status", 90},
                  {"Creator", 80},
                  {"ID", 0},
                  {"ScheName", 0}};
    ls.smallImages = &ImageList1;
    ls.largeImages = &ImageList1;
    lvTask.create(*this, ls);
    lvTask.onClick = [this] { lvTaskClick(); };
    lvTask.onSelectItem = [this](const winui::ListItem &, bool) {
        if (!lvTask.changingByProgram())
            lvTaskSelectItem();
    };
    lvTask.onContextMenu = [this](POINT pt) { popSelected.popup(pt, hwnd()); };
}

void TfrmMain::FormCreate() {
    setSize(806, 480);
    MinimizeOnStart = ReadOptionInteger(OptionsFileName, OptionMinimize);
    if (MinimizeOnStart == 1)
        Timer1.setEnabled(true); // hidden; the tick hides to the icon
    else
        show();
}

void TfrmMain::FormShow() {
    // The user has the window back: a pending Exit is taken back.
    TimerExitApp.setEnabled(false);
    // Later restores from the notification area show it again, but the
    // list is filled once.
    if (shown_)
        return;
    shown_ = true;
    StartScheduleService();
    // Closed while it waited: the program is ending.
    if (!hwnd())
        return;
    LoadTaskList();
    if (lvTask.count() > 0) {
        lvTask.setSelected(lvTask.item(0));
        UpdateTaskActions();
    }
    UpdateTaskCount();
}

bool TfrmMain::FormCloseQuery() {
    return ReadOptionInteger(OptionsFileName, OptionMinimizeOnClose) != 1;
}

void TfrmMain::Timer1Timer() {
    Timer1.setEnabled(false);
    acHide.execute();
}

void TfrmMain::acHideExecute() {
    if (RzTrayIcon1)
        RzTrayIcon1->minimize();
}

void TfrmMain::acShowExecute() {
    if (RzTrayIcon1)
        RzTrayIcon1->restore();
}

void TfrmMain::acExitExecute() {
    acHide.execute();
    TimerExitApp.setEnabled(true);
}

// The tick comes from any message loop, the nested ones of boxes, forms and
// menus too: the program ends only from outside them.
void TfrmMain::TimerExitAppTimer() {
    TimerExitApp.setEnabled(false);
    // Exit never stops a run: it waits, without limit, for the last one.
    if (!ExitMayEndNow()) {
        TimerExitApp.setEnabled(true);
        return;
    }
    RzTrayIcon1.reset();
    winui::app().terminate();
}

bool TfrmMain::ExitMayEndNow() {
    // A hand-over already taken is a run started: its sender was told so.
    return !AnyTaskRunning() && ScheRunTaskIDs.empty() && !RunEndInHand() &&
           winui::OpenModalWindows() == 0;
}

void TfrmMain::LoadTaskList() {
    WIN32_FIND_DATAA found;
    winui::FindHandle find(FindFirstFileA((TasksFolder(WorkDir) + "*.*").c_str(), &found));
    if (!find)
        return;
    // One refresh of the job list and one drawing of the list for the
    // whole fill.
    bool jobsRefreshed = false;
    winui::ScopedUpdate drawing(lvTask);
    // Each loaded row is selected in turn, as LoadTaskItem does; as nothing
    // is drawn meanwhile, only the last one is, at the end, or when an error
    // ends the fill: a selection costs about as much as a row's texts.
    winui::ListItem last;
    try {
        do {
            std::string ID;
            if (TaskFileEntry(found.dwFileAttributes, found.cFileName, ID))
                last = loadTaskItem(ID, winui::ListItem(), jobsRefreshed);
        } while (FindNextFileA(find.Get(), &found));
    } catch (...) {
        if (last.valid())
            lvTask.setSelected(last);
        throw;
    }
    if (last.valid())
        lvTask.setSelected(last);
}

void TfrmMain::LoadTaskItem(const std::string &ID, winui::ListItem row) {
    bool jobsRefreshed = false;
    lvTask.setSelected(loadTaskItem(ID, row, jobsRefreshed));
}

winui::ListItem TfrmMain::loadTaskItem(const std::string &ID, winui::ListItem row,
                                       bool &jobsRefreshed) {
    // Every text is read before the list changes: a task whose file or job
    // cannot be read adds no row, and a rebuilt row keeps its texts (its ID
    // among them), so no row is ever left half filled.
    const std::vector<std::string> texts = taskItemTexts(ID, jobsRefreshed);
    if (row == winui::ListItem())
        return lvTask.add(texts);
    row.setCaption(texts[0]);
    for (int column = colSchedule; column <= colScheName; ++column)
        row.setSubItem(column, texts[1 + column]);
    return row;
}

// The job list is refreshed at the first look-up only: a refresh opens
// every job, and a fill of the list would otherwise open them all once a row.
static JobRef RowJob(const std::string &scheName, bool &jobsRefreshed) {
    if (!jobsRefreshed)
        dmJclTaskSche->RefreshJobs();
    jobsRefreshed = true;
    return dmJclTaskSche->FindListedJob(scheName);
}

std::vector<std::string> TfrmMain::taskItemTexts(const std::string &ID, bool &jobsRefreshed) {
    const TaskRowKeys keys = ReadTaskRowKeys(WorkDir, ID);
    const std::string &creator = keys.Creator;
    const std::string &scheName = keys.ScheName;

    // A job the task file names that is not the task's own reads as not
    // found: the row names no job, so no action touches that job.
    std::vector<std::string> texts;
    if (scheName.empty()) {
        texts = {"Run Manually", "Unknown", keys.LastRunTime, "Not Scheduled", creator, ID, ""};
    } else if (JobRef job =
                   IsTaskJobName(scheName, ID) ? RowJob(scheName, jobsRefreshed) : nullptr) {
        job->RefreshTriggers();
        texts = {ScheduleText(*job),
                 TdmJclTaskSche::FormatRunTime(job->NextRunTime()),
                 TdmJclTaskSche::FormatRunTime(job->MostRecentRunTime()),
                 dmJclTaskSche->JobStatusText(job),
                 creator,
                 ID,
                 scheName};
    } else {
        texts = {"Scheduled is invalid", "Unknown", "Unknown", "Unknown", creator, ID, ""};
    }
    texts.insert(texts.begin(), keys.Name);
    return texts;
}

void TfrmMain::UpdateTaskActions() {
    winui::ListItem row = lvTask.selected();
    const bool selected = row.valid();
    const bool idle = selected && row.imageIndex() == 0;
    const bool scheduled = selected && !row.subItem(colScheName).empty();
    acRun.setEnabled(idle);
    acStop.setEnabled(selected && !idle);
    acProperties.setEnabled(idle);
    acDelete.setEnabled(idle);
    acEnable.setEnabled(scheduled);
    acDisable.setEnabled(scheduled);
    acDuplicate.setEnabled(selected);
}

void TfrmMain::UpdateTaskCount() {
    StatusBar1.setPanelText(0, "Task Number: " + std::to_string(lvTask.count()));
}

bool TfrmMain::AnyTaskRunning() {
    for (int i = 0; i < lvTask.count(); ++i)
        if (lvTask.item(i).imageIndex() == 1)
            return true;
    return false;
}

bool TfrmMain::TaskRunning(const std::string &ID) {
    for (int i = 0; i < lvTask.count(); ++i)
        if (lvTask.item(i).imageIndex() == 1 && lvTask.item(i).subItem(colID) == ID)
            return true;
    return false;
}

void TfrmMain::lvTaskClick() {
    selectionToFollow_ = false;
    TimerLogRest.setEnabled(false);
    UpdateTaskActions();
    winui::ListItem row = lvTask.selected();
    if (row.valid())
        ShowTaskLog(row);
}

void TfrmMain::lvTaskSelectItem() {
    // The log of a row left behind is of no more use.
    logLoad_.abandon();
    if (selectionToFollow_)
        return;
    selectionToFollow_ = true;
    std::weak_ptr<TfrmMain *> window = self_;
    winui::app().post([window] {
        std::shared_ptr<TfrmMain *> w = window.lock();
        if (!w || !(*w)->selectionToFollow_)
            return;
        TfrmMain &form = **w;
        form.selectionToFollow_ = false;
        form.UpdateTaskActions();
        // Counted again from this change.
        form.TimerLogRest.setEnabled(false);
        form.TimerLogRest.setEnabled(true);
    });
}

void TfrmMain::TimerLogRestTimer() {
    TimerLogRest.setEnabled(false);
    winui::ListItem row = lvTask.selected();
    if (row.valid())
        ShowTaskLog(row);
}

void TfrmMain::WMCopyData(const COPYDATASTRUCT *data) {
    // Only keep the ID here: the sender waits until this returns.
    std::string id = winui::Trim(CopyDataText(data));
    if (id.empty())
        return;
    ScheRunTaskIDs.push_back(id);
    TimerScheRun.setEnabled(true);
}

// One hand-over a tick, oldest first; the timer stays on while more wait.
// The ID leaves the queue before its run starts: a nested message loop in
// the start (an error box) may tick again and serve the next one.
void TfrmMain::TimerScheRunTimer() {
    if (ScheRunTaskIDs.empty()) {
        TimerScheRun.setEnabled(false);
        return;
    }
    const std::string ID = ScheRunTaskIDs.front();
    ScheRunTaskIDs.pop_front();
    TimerScheRun.setEnabled(!ScheRunTaskIDs.empty());
    RunScheduledTask(ID);
}

void TfrmMain::RunScheduledTask(const std::string &ID) {
    for (int i = 0; i < lvTask.count(); ++i) {
        winui::ListItem row = lvTask.item(i);
        if (row.subItem(colID) != ID)
            continue;
        if (row.imageIndex() == 0) {
            StartTask(row);
            UpdateTaskActions();
        }
        const std::string scheName = row.subItem(colScheName);
        if (!scheName.empty())
            row.setSubItem(colNextRunTime, dmJclTaskSche->NextRunTimeText(scheName));
        return;
    }
}
