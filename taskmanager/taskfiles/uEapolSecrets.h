// The secrets a run hands eapol_test, read back from what uEapolFiles writes:
// the shared secret from the command file's -s option and every password-like
// value of the configuration file, each in every form the client may print
// it. A run masks these in its output, so that a task file that yields no
// secret (protected values from another machine, missing or edited keys)
// still keeps the secrets the client is given out of the pane and the log.
#ifndef TASKMANAGER_TASKFILES_UEAPOLSECRETS_H
#define TASKMANAGER_TASKFILES_UEAPOLSECRETS_H

#include "taskmanager/taskfiles/uEapolFiles.h"
#include "taskmanager/taskfiles/uTaskRecord.h"

#include <functional>
#include <string>
#include <vector>

// True when `byte` begins a two-byte character of the text's code page.
using LeadByteTest = std::function<bool(unsigned char byte)>;

// Adds `form` to `forms` unless it is empty or already there.
void AddSecretForm(std::vector<std::string> &forms, const std::string &form);

// The value of an environment variable, in the command file's code page;
// false when it is not set.
using EnvironmentLookup = std::function<bool(const std::string &name, std::string &value)>;

// What the command interpreter runs a command file with: the code page's
// lead bytes, the run's environment (nothing set when empty) and the command
// file as the run names it (%0).
struct CommandFileRun {
    LeadByteTest isLeadByte;
    EnvironmentLookup environment;
    std::string commandFile;
};

// The value of every -s option (and of -P, the smart card PIN) in a command
// file's text, as the client takes it: each line expanded as the command
// interpreter expands a command file's lines (%% is %, %VAR% the variable or
// nothing when it is not set, %0 to %9 and %* the file's parameters, a lone %
// dropped), then its commands split and carets undone, the program's
// argument splitting (quotation marks, backslashes before them), and the
// client's option parsing (-nsValue, -s Value). The file's set commands
// (set NAME=value, set "NAME=value") change the variables of the lines after
// theirs, in order. Every value BuildCommandLine can write comes back as it
// was. Empty values are left out.
std::vector<std::string> CommandLineSharedSecrets(const std::string &text,
                                                  const CommandFileRun &run);
// The same with no variable set and no name for the command file: for texts
// that BuildCommandLine wrote, which need neither.
std::vector<std::string> CommandLineSharedSecrets(const std::string &text,
                                                  const LeadByteTest &isLeadByte);

// True for a configuration key whose value the client takes as a secret or
// key (without regard to case): every password and PIN, the PSK and WEP
// keys, the MACsec CAK and CKN, the DPP private keys.
bool IsConfSecretKey(const std::string &key);

// The values of the secret keys of a configuration file's text, in every form
// the client may print them: as they stand after the "=" (its "failed to
// parse" and "invalid quotation" messages quote them so) and as the bytes it
// reads from them (a quoted text, P"..." with its escapes, the unquoted hex
// form, the digits and bytes of a "hash:" password). Lines are read as the
// client reads them: ended by line feeds only, and no longer than its line
// buffer. Every value BuildConfText can write comes back as the client reads
// it. Empty values are left out.
std::vector<std::string> ConfSecretForms(const std::string &text);

// The record's secrets as the client is given them: each as typed (8-bit
// ANSI) and as UTF-8; the first key password trimmed; a "hash:" password also
// as its digits and bytes. A value the codec cannot convert is given as typed
// only.
std::vector<std::string> RecordSecretForms(const TaskRecord &r, const TaskTextCodec &codec);

#endif
