// Secrets at rest in task files: the shared secret and the three passwords are
// protected with the Windows data-protection API, bound to the machine (the
// task files lie in the all-users work folder and every user of the machine
// works on the same tasks), and stored as SecretMark followed by base64.
#ifndef TASKMANAGER_TASKFILES_UTASKSECRETS_H
#define TASKMANAGER_TASKFILES_UTASKSECRETS_H

#include <string>

// The stored form of a secret; empty stays empty. Throws TaskFileError when
// the system cannot protect it.
std::string ProtectSecret(const std::string &clear);

// The clear value of a stored secret: a value without the mark is a clear
// value from an older file and comes back unchanged. False, with `clear`
// empty, when a protected value cannot be opened here (another machine, a
// damaged value).
bool OpenSecret(const std::string &stored, std::string &clear);

#endif
