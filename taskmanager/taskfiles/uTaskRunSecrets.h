// What a run of a task keeps out of its output: every secret the run hands
// eapol_test, read from the files the client is given (the command file's
// shared secret, the configuration file's passwords) and from the task file.
// So a task file that yields nothing (protected values from another machine,
// keys missing or edited by hand, an older or damaged file) still masks what
// the client prints.
#ifndef TASKMANAGER_TASKFILES_UTASKRUNSECRETS_H
#define TASKMANAGER_TASKFILES_UTASKRUNSECRETS_H

#include <windows.h>

#include <string>
#include <vector>

// The task's secrets in every form the client may print them (for
// SecretMasker). Reads only the secrets: no other value of the task file can
// keep a run from starting. A file that is missing or cannot be read, a
// protected value that cannot be opened, a value that cannot be converted
// each add nothing; nothing here throws for what the files hold. The code
// pages are those of uTaskFiles' TaskContext.
std::vector<std::string> TaskRunSecrets(const std::string &workDir, const std::string &taskID,
                                        UINT ansiCodePage = CP_ACP,
                                        UINT commandCodePage = CP_OEMCP);

#endif
