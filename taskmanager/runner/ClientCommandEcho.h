// The command interpreter echoes each line of the command file before it
// runs it. The echo of the client's command line holds all its options (and
// the shared secret): such a line never shows, however the client's program
// is spelt in it. In the echo of the other lines a run masks even the
// shortest secret.
#ifndef TASKMANAGER_RUNNER_CLIENTCOMMANDECHO_H
#define TASKMANAGER_RUNNER_CLIENTCOMMANDECHO_H

#include <string>

// True for a line that names the client's program as a command does: its
// name "eapol_test", with or without ".exe", in any case, after a folder
// (back or forward slash, or a drive's colon), or as a word of the command
// that follows the interpreter's prompt (after ">", a blank, a quotation
// mark, "&", "|" or "("). The client's own lines that name it in passing
// ("eapol_test_eapol_send", "starting eapol_test again") stay.
bool IsClientCommandEcho(const std::string &line);

// True for the interpreter's echo of any command of the file (a set command
// that gives a variable the shared secret, say): a line that begins with its
// prompt, the current folder ("C:\...", or "\\server\share...") and ">"; and
// its echo of a set command within a block, which has no prompt
// ("  set S=...").
bool IsInterpreterEcho(const std::string &line);

#endif
