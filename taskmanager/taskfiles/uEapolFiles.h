// The two files that make eapol_test.exe run a task: the one-line command
// file and the eapol_test configuration file, built from the task record.
#ifndef TASKMANAGER_TASKFILES_UEAPOLFILES_H
#define TASKMANAGER_TASKFILES_UEAPOLFILES_H

#include "taskmanager/taskfiles/uTaskRecord.h"

#include <cstddef>
#include <functional>
#include <string>

// Turns the task's 8-bit ANSI text into UTF-8 (the client reads passwords as UTF-8).
using AnsiToUtf8 = std::function<std::string(const std::string &ansi)>;

// The code pages the two files are written in. The task's values are ANSI
// text; each conversion is told the field it converts and throws
// TaskValueError, naming that field and never the value, when the value
// cannot be carried.
struct TaskTextCodec {
    // True when `byte` begins a two-byte character of the ANSI code page.
    std::function<bool(unsigned char byte)> IsLeadByte;
    // The length of ANSI text in the characters the command interpreter
    // counts (it reads the line as UTF-16): one for each character of a
    // one- or two-byte code page, one or two for each of UTF-8's.
    std::function<size_t(const std::string &ansi)> Length;
    // ANSI text in the code page the command interpreter reads the command file in.
    std::function<std::string(const std::string &ansi, const char *field)> ToCommand;
    // ANSI text as UTF-8, which the client reads passwords and identities as.
    std::function<std::string(const std::string &ansi, const char *field)> ToUtf8;
};

// The longest line of the configuration file the client reads as written
// (without its CR LF), and the longest command line cmd.exe runs.
extern const size_t ConfLineMax;
extern const size_t CommandLineMax;

// The phase-1 text (" peapver=0 peaplabel=1 ..." trimmed), empty when no box is on.
std::string Phase1Text(const TaskRecord &r);

// The phase-2 text of the inner-method list in force, empty when none is.
std::string Phase2Text(const TaskRecord &r);

// The command file's one line in the command interpreter's code page, without
// a line end. `programDir` ends in a backslash. Throws TaskValueError for a
// value the command line cannot carry, or when the line would be too long.
std::string BuildCommandLine(const TaskRecord &r, const std::string &programDir,
                             const std::string &confPath, const TaskTextCodec &codec);

// Why the shared secret cannot go into the command file (a double quote or a
// control character in it), empty when it can. BuildCommandLine refuses such
// a secret with this text; the wizard refuses it with it as the user leaves
// the secret's page.
std::string SharedSecretFault(const std::string &secret, const TaskTextCodec &codec);

// The configuration file's text, CR LF after every line. Throws
// TaskValueError for a value whose line would be too long for the client.
std::string BuildConfText(const TaskRecord &r, const TaskTextCodec &codec);

// A configuration value: in quotation marks when it holds only printable
// characters and no quotation mark, else in the client's unquoted hex form.
std::string ConfString(const std::string &value);

// True for "hash:" followed by 32 hex digits: the client's NT password hash form.
bool IsPasswordHash(const std::string &value);

#endif
