// Sample tasks shared by the task-file tests, the run tests and the
// screenshot tools.
#ifndef TASKMANAGER_TASKFILES_TASKRECORDSAMPLE_H
#define TASKMANAGER_TASKFILES_TASKRECORDSAMPLE_H

#include "taskmanager/taskfiles/uTaskRecord.h"

#include <map>
#include <string>

// Every phase-1 box on, each list on its last item.
inline void TurnOnEveryPhase1Box(TaskRecord &r) {
    r.chkpeapver = true;
    r.cbxPEAPVer = 1;
    r.chkpeaplabel = true;
    r.cbxpeaplabel = 1;
    r.chkpeap_outer_success = true;
    r.chkinclude_tls_length = true;
    r.chkresult_ind = true;
    r.chksim_min_num_chal = true;
    r.chkcrypto_binding = true;
    r.cbxcrypto_binding = 2;
}

// A new task against the test RADIUS server whose details ReadPeers gave
// (port, secret, ca_cert), with the EAP method `eap` and its identity.
inline TaskRecord RadiusTaskRecord(std::map<std::string, std::string> &peers, const std::string &id,
                                   const std::string &name, const char *eap,
                                   const std::string &identity) {
    TaskRecord r;
    r.WizardMode = "NEW";
    r.TaskID = id;
    r.edtTaskName = name;
    r.sePort = peers["port"];
    r.edtSecret = peers["secret"];
    r.seTimeout = "5";
    r.edtSSID = "lab";
    r.cbxEAP = FindItem(EapItems, eap);
    r.edtIdentity = identity;
    r.edtCa_cert = peers["ca_cert"];
    return r;
}

// A PEAP task with MSCHAPv2 inside against the test RADIUS server.
inline TaskRecord PeapTaskRecord(std::map<std::string, std::string> &peers, const std::string &id,
                                 const std::string &name) {
    TaskRecord r = RadiusTaskRecord(peers, id, name, "PEAP", "peap-user");
    r.edtPassword = "peap pass";
    r.Innerauth = "PEAP";
    r.gbPhase2Enabled = true;
    r.cbxEAP_PEAP = FindItem(EapPeapItems, "EAP-MSCHAPV2");
    return r;
}

// A TLS task with the client key whose password is not ASCII ("cl\xe9"),
// against the same server. The server does not use its password, but the
// client reads it and prints it.
inline TaskRecord TlsTaskRecord(std::map<std::string, std::string> &peers, const std::string &id,
                                const std::string &name, const std::string &password) {
    TaskRecord r = RadiusTaskRecord(peers, id, name, "TLS", "tls-user");
    r.edtPassword = password;
    r.edtprivate_key = peers["pkcs12_utf8"]; // holds the client certificate too
    r.edtprivate_key_passwd = "cl\xe9";
    r.gbPhase2Enabled = false;
    return r;
}

#endif
