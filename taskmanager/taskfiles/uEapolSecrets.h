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

// The value of every -s option in a command file's text, as the client's
// arguments hold it: the command interpreter's escapes undone (%% and, outside
// quotation marks, ^), then the program's argument quoting (quotation marks,
// backslashes before them). Every value BuildCommandLine can write comes back
// as it was. Empty values are left out.
std::vector<std::string> CommandLineSharedSecrets(const std::string &text,
                                                  const LeadByteTest &isLeadByte);

// True for a configuration key whose value the client takes as a secret:
// every password, the PSK and WEP keys, the PIN (without regard to case).
bool IsConfSecretKey(const std::string &key);

// The values of the secret keys of a configuration file's text, in every form
// the client may print them: as they stand after the "=" (its "failed to
// parse" message quotes them so) and as the bytes it reads from them (a
// quoted text, P"..." with its escapes, the unquoted hex form, the digits and
// bytes of a "hash:" password). Every value BuildConfText can write comes
// back as the client reads it. Empty values are left out.
std::vector<std::string> ConfSecretForms(const std::string &text);

// The record's secrets as the client is given them: each as typed (8-bit
// ANSI) and as UTF-8; the first key password trimmed; a "hash:" password also
// as its digits and bytes. A value the codec cannot convert is given as typed
// only.
std::vector<std::string> RecordSecretForms(const TaskRecord &r, const TaskTextCodec &codec);

#endif
