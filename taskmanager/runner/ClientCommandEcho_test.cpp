// Which lines of a run are the command interpreter's echo of the client's
// command line: every spelling of the program a command file may hold, and
// the client's own lines that name it without running it; and which are its
// echo of any other command.
#include "taskmanager/runner/ClientCommandEcho.h"

#include <gtest/gtest.h>

TEST(ClientCommandEcho, EverySpellingOfTheProgramAndNothingElse) {
    const struct {
        const char *line;
        bool echo;
        bool interpreter = false; // any echo of the interpreter
    } cases[] = {
        // As the program writes the command file.
        {"C:\\ProgramData\\Kestrovane\\Tasks>\"C:\\Program Files\\Kestrovane\\eapol_test.exe\" "
         "-c\"x.conf\" -s\"secret\"",
         true, true},
        // Hand edits: case, forward slashes, no quotation marks, no ".exe",
        // no folder, a drive without a folder, after another command.
        {"C:\\Tasks>\"C:\\Program Files\\Kestrovane\\EAPOL_TEST.EXE\" -ssecret", true, true},
        {"C:\\Tasks>C:/Kestrovane/eapol_test.exe -ssecret", true, true},
        {"C:\\Tasks>C:\\Kestrovane\\Eapol_Test -ssecret", true, true},
        {"C:\\Tasks>eapol_test -ssecret", true, true},
        {"C:\\Tasks>eapol_test.exe -ssecret", true, true},
        {"C:\\Tasks>\"eapol_test\" -ssecret", true, true},
        {"C:\\Tasks>C:eapol_test.exe -ssecret", true, true},
        {"C:\\Tasks>cd \\lab   & eapol_test -ssecret", true, true},
        {"C:\\Tasks>(eapol_test -ssecret)", true, true},
        {"C:\\Tasks>eapol_test", true, true},
        // The rule as it always was: the program's path anywhere.
        {"x \\eapol_test.exe y", true},
        {"\\eapol_test.exe2", true},
        // The client's own lines.
        {"eapol_test [-enWSv] -c<conf> [-a<AS IP>] [-p<AS port>] [-s<AS secret>]\\", false},
        {"eapol_test scard", false},
        {"WPA: eapol_test_eapol_send(type=1 len=0)", false},
        {"You may have another eapol_test process already running or the file was", false},
        {"to manually remove this file before starting eapol_test again.", false},
        {"eapol_test: invalid option -- 'h'", false},
        {"RADIUS message: code=2 (Access-Accept) identifier=3 length=20", false},
        {"", false},
        {"C:\\Tasks>my_eapol_test -s secret", false, true},
        {"C:\\Tasks>eapol_tests -s secret", false, true},
        // The interpreter's echo of other commands, in any folder.
        {"C:\\ProgramData\\Kestrovane\\Tasks>set S=abc", false, true},
        {"d:\\>set \"S=abc\" ", false, true},
        {"\\\\lab\\tasks>if exist x.conf set S=abc", false, true},
        // A set command within a block.
        {"set S=abc", false, true},
        {"  SET \"S=abc\" ", false, true},
        // Not a prompt at the start, nor a set command.
        {"settings=abc", false},
        {"Set up done", false},
        {"Set timeout (state=IDLE): 0.000000 sec", false},
        {"set =abc", false},
        {"Line 3: failed to parse password 'C:\\x>'.", false},
        {"C: \\x>set S=abc", false},
        {"C:\\ProgramData", false},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(IsClientCommandEcho(c.line), c.echo) << c.line;
        EXPECT_EQ(IsInterpreterEcho(c.line), c.interpreter) << c.line;
    }
}
