/*
 * Supplies the scheduler tests with a live scheduler module, a window holding the trigger list the
 * module writes to, and helpers that create, reopen, count and inspect jobs. SetUp makes the
 * module and then the window. TearDown deletes each job named by NewTaskId, then drops the window
 * and the module. SavedJob and JobsNamed build a fresh schedule each time, so they see what the
 * Task Scheduler has stored rather than the module's own list. StoredTriggers reads a job's file
 * directly.
 */
#include "taskmanager/scheduler/SchedulerTestFixture.h"

#include "taskmanager/scheduler/ListViewRows.h"
#include "testsupport/tempfolder.h"
#include "winui/textconv.h"

#include <algorithm>
#include <stdexcept>

// Counts ids within this process; together with the process id, it keeps ids apart across runs.
static int sequence = 0;

WizardHost::WizardHost() {
    winui::FormSettings s;
    s.className = "TfrmSchedulerTest";
    s.caption = "wizard";
    s.width = 400;
    s.height = 300;
    create(s);
    winui::ListViewSettings ls;
    ls.align = winui::Align::Client;
    // The second column has width 0, so the job name it holds stays hidden.
    ls.columns = {{"Description", 360}, {"TaskScheName", 0}};
    Triggers.create(*this, ls);
    doCreate();
}

void SchedulerTest::SetUp() {
    dm = std::make_unique<TdmJclTaskSche>();
    // A module without a schedule object fails the test at once; the text of the first box the
    // modal script has seen, if any, is shown as the reason.
    ASSERT_TRUE(dm->TaskSchedule) << "no connection to the Task Scheduler: "
                                  << (script.seen().empty() ? "" : script.seen()[0].text);
    ASSERT_TRUE(script.seen().empty()) << script.seen().at(0).text;

    wizard = std::make_unique<WizardHost>();
    host = wizard->hwnd();
    list = wizard->Triggers.hwnd();
}

void SchedulerTest::TearDown() {
    // Deleting is attempted for every id handed out, whether or not its job was ever made, and the
    // results are not examined.
    if (dm && dm->TaskSchedule) {
        ITaskScheduler *scheduler = dm->TaskSchedule->Scheduler();
        for (const std::string &id : ids_)
            scheduler->Delete(winui::AnsiToWide(JobNameOf(id)).c_str());
    }
    wizard.reset();
    host = list = nullptr;
    dm.reset();
}

std::string SchedulerTest::NewTaskId() {
    // For process 1234, the third call gives "9" + "1234" + "3" = "912343".
    std::string id = "9" + std::to_string(GetCurrentProcessId()) + std::to_string(++sequence);
    ids_.push_back(id);
    return id;
}

JobRef SchedulerTest::MakeJob(const std::string &name, const std::vector<TASK_TRIGGER> &triggers,
                              DWORD flags, const std::string &comment) {
    TJclTaskSchedule &schedule = *dm->TaskSchedule;
    JobRef job = schedule.Add(name);
    job->SetApplicationName("C:\\windows\\system32\\cmd.exe");
    job->SetParameters("/c exit 0");
    job->SetComment(comment);
    job->SetTriggers(triggers);
    job->SetFlags(flags);
    // An empty account name with a null password puts the job under the local system account, as
    // Add also does.
    job->Task()->SetAccountInformation(L"", nullptr);
    job->Save();
    return job;
}

JobRef SchedulerTest::SavedJob(const std::string &name) {
    TJclTaskSchedule fresh;
    fresh.Refresh();
    return fresh.Find(name);
}

int SchedulerTest::JobsNamed(const std::string &name) {
    TJclTaskSchedule fresh;
    fresh.Refresh();
    int n = 0;
    for (int i = 0; i < fresh.TaskCount(); ++i)
        if (SameJobName(fresh.Tasks(i)->TaskName(), name))
            ++n;
    return n;
}

// The Task Scheduler keeps each job in the file <name>.job of the Tasks
// folder of Windows.
static std::string JobFilePath(const std::string &name) {
    char windows[MAX_PATH] = "";
    GetWindowsDirectoryA(windows, MAX_PATH);
    return std::string(windows) + "\\Tasks\\" + name + ".job";
}

UndeletableJob::UndeletableJob(const std::string &name) : path_(JobFilePath(name)) {
    const DWORD attributes = GetFileAttributesA(path_.c_str());
    // A missing file fails the expectation, but the test goes on.
    EXPECT_NE(attributes, INVALID_FILE_ATTRIBUTES) << path_;
    SetFileAttributesA(path_.c_str(), attributes | FILE_ATTRIBUTE_READONLY);
}

UndeletableJob::~UndeletableJob() {
    const DWORD attributes = GetFileAttributesA(path_.c_str());
    // Only the read-only bit is cleared, and a file already gone is left alone.
    if (attributes != INVALID_FILE_ATTRIBUTES)
        SetFileAttributesA(path_.c_str(), attributes & ~FILE_ATTRIBUTE_READONLY);
}

// The job file: a fixed part of 68 bytes; the running instance count; five
// counted UTF-16 texts (program, parameters, folder, author, comment); the
// user data and the reserved data, each after its size; then the trigger
// count and the triggers.
std::vector<StoredTrigger> StoredTriggers(const std::string &jobName) {
    std::vector<StoredTrigger> triggers;
    const std::string bytes = ReadBytes(JobFilePath(jobName));
    size_t at = 68;
    // Reads one little-endian 16-bit value at the current offset and moves past it; reading past
    // the end throws, which ends the parse.
    auto word = [&bytes, &at]() -> size_t {
        if (at + 2 > bytes.size())
            throw std::out_of_range("job file too short");
        size_t w = static_cast<unsigned char>(bytes[at]) | static_cast<unsigned char>(bytes[at + 1])
                                                               << 8;
        at += 2;
        return w;
    };
    try {
        word(); // running instances
        // Text lengths count UTF-16 characters, so a 5-character program name advances 10 bytes.
        for (int text = 0; text < 5; ++text)
            at += 2 * word();
        at += word(); // user data
        at += word(); // reserved data
        const size_t count = word();
        // A file holding fewer bytes than count full triggers yields only the complete ones.
        for (size_t i = 0; i < count && at + 48 <= bytes.size(); ++i, at += 48) {
            StoredTrigger t;
            std::copy(bytes.begin() + at, bytes.begin() + at + 48, t.begin());
            triggers.push_back(t);
        }
    } catch (const std::out_of_range &) {
    }
    // A short file ends the parse where it ran out, and the triggers read so far are returned.
    return triggers;
}

int SchedulerTest::Rows() const {
    return ListRowCount(list);
}

std::string SchedulerTest::Cell(int row, int column) const {
    return ListCellText(list, row, column);
}

void SchedulerTest::AddListRow(const std::string &caption, const std::string &jobName) {
    ListSetCell(list, ListAddRow(list, caption), 1, jobName);
}

void SchedulerTest::PrepareModule(const std::string &id) {
    dm->TriggerListView = list;
    dm->ParentWnd = host;
    dm->JobParams = id;
    dm->JobName = JobNameOf(id);
}

TASK_TRIGGER TimeTrigger(TASK_TRIGGER_TYPE type, WORD year, WORD month, WORD day, WORD hour,
                         WORD minute) {
    TASK_TRIGGER t{};
    t.cbTriggerSize = sizeof t;
    t.wBeginYear = year;
    t.wBeginMonth = month;
    t.wBeginDay = day;
    t.wStartHour = hour;
    t.wStartMinute = minute;
    t.TriggerType = type;
    // Only a daily trigger gets a type-specific field, an interval of one day; every other field
    // not set here stays zero.
    if (type == TASK_TIME_TRIGGER_DAILY)
        t.Type.Daily.DaysInterval = 1;
    return t;
}

TASK_TRIGGER EventTrigger(TASK_TRIGGER_TYPE type) {
    // Starts on today's local date at 00:00.
    SYSTEMTIME now = Today();
    return TimeTrigger(type, now.wYear, now.wMonth, now.wDay, 0, 0);
}

SYSTEMTIME Today() {
    SYSTEMTIME now;
    GetLocalTime(&now);
    return now;
}

SYSTEMTIME SystemTime(WORD year, WORD month, WORD day, WORD hour, WORD minute, WORD second,
                      WORD milliseconds) {
    SYSTEMTIME st{};
    st.wYear = year;
    st.wMonth = month;
    st.wDay = day;
    st.wHour = hour;
    st.wMinute = minute;
    st.wSecond = second;
    st.wMilliseconds = milliseconds;
    return st;
}
