// Writes the tasks of the main window's screenshot into Kestrovane's work
// folder, saved as the wizard saves them: a PEAP task against the hostapd
// RADIUS server that scripts/peers.sh started (tools/screenshots.sh runs it),
// an EAP-TLS and a TTLS task not run yet, and a PEAP task with a daily job.
// It lies beside Kestrovane.exe, so that the command files name the
// eapol_test.exe beside the program.
//   main_shots.exe <peers folder, a Linux path>
#include "taskmanager/program/uGlobal.h"
#include "taskmanager/scheduler/jclTaskSche.h"
#include "taskmanager/taskfiles/TaskRecordSample.h"
#include "taskmanager/taskfiles/uTaskFiles.h"
#include "testsupport/peers.h"
#include "winui/folders.h"
#include "winui/system.h"

#include <cstdio>
#include <exception>

namespace {

// A PEAP task with MSCHAPv2 inside, as most of the lab's tasks are.
TaskRecord PeapTask(std::map<std::string, std::string> &peers, const std::string &id,
                    const std::string &name, const std::string &creator) {
    TaskRecord r = PeapTaskRecord(peers, id, name);
    r.edtCreator = creator;
    return r;
}

// The job of the scheduled task: every night at 2:00 AM, starting Kestrovane
// beside this tool with the task's ID.
void ScheduleNightly(const std::string &id) {
    TdmJclTaskSche scheduler;
    scheduler.JobName = JobNamePrefix + id;
    scheduler.JobParams = id;
    JobRef job = scheduler.NewJob();
    SYSTEMTIME now;
    GetLocalTime(&now);
    TASK_TRIGGER nightly = FirstTrigger(now);
    nightly.TriggerType = TASK_TIME_TRIGGER_DAILY;
    nightly.Type.Daily.DaysInterval = 1;
    nightly.wStartHour = 2;
    nightly.wStartMinute = 0;
    job->SetTriggers({nightly});
    job->SetApplicationName(winui::ProgramFolder() + "Kestrovane.exe");
    job->Save();
}

void WriteTasks(const std::string &peersFolder) {
    std::map<std::string, std::string> peers = ReadPeers(peersFolder);
    if (peers["port"].empty())
        throw std::runtime_error("no " + peersFolder +
                                 "/peers.txt: start the peers with 'scripts/peers.sh start'");
    FormWorkDir(winui::CommonAppDataFolder());
    TaskContext ctx;
    ctx.WorkDir = WorkDir;
    ctx.ProgramDir = winui::ProgramFolder();

    TaskRecord peap = PeapTask(peers, "10427", "PEAP MSCHAPv2 lab", "ann");
    SaveTask(peap, ctx);

    TaskRecord tls = PeapTask(peers, "10512", "EAP-TLS with client certificate", "ann");
    tls.cbxEAP = FindItem(EapItems, "TLS");
    tls.edtIdentity = "tls-user";
    tls.edtPassword.clear();
    tls.edtclient_cert = peers["client_cert"];
    tls.edtprivate_key = peers["private_key"];
    tls.edtprivate_key_passwd = peers["private_key_passwd"];
    tls.Innerauth.clear();
    tls.gbPhase2Enabled = false;
    SaveTask(tls, ctx);

    TaskRecord ttls = PeapTask(peers, "11830", "TTLS PAP guest", "bob");
    ttls.cbxEAP = FindItem(EapItems, "TTLS");
    ttls.edtIdentity = "ttls-pap";
    ttls.edtPassword = "pap pass";
    ttls.Innerauth = "TTLS";
    ttls.cbxEAP_TTLS = FindItem(EapTtlsItems, "PAP");
    SaveTask(ttls, ctx);

    TaskRecord nightly = PeapTask(peers, "12091", "Nightly PEAP check", "bob");
    ScheduleNightly(nightly.TaskID);
    nightly.rbSche = true;
    SaveTask(nightly, ctx);
}

} // namespace

int main(int argc, char **argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: main_shots.exe <peers folder>\n");
        return 2;
    }
    try {
        WriteTasks(argv[1]);
    } catch (const std::exception &e) {
        std::fprintf(stderr, "main_shots: %s\n", e.what());
        return 1;
    }
    return 0;
}
