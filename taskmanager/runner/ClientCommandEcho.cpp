#include "taskmanager/runner/ClientCommandEcho.h"

#include <cctype>
#include <cstring>

namespace {

const char ProgramName[] = "eapol_test";

bool SameIgnoringCase(const std::string &text, size_t at, const char *word) {
    const size_t n = std::strlen(word);
    if (at + n > text.size())
        return false;
    for (size_t i = 0; i < n; ++i)
        if (std::tolower(static_cast<unsigned char>(text[at + i])) != word[i])
            return false;
    return true;
}

// The program's name ends at ".exe" or at a character that ends a command's
// name.
bool EndsProgramName(const std::string &line, size_t at) {
    return at == line.size() || SameIgnoringCase(line, at, ".exe") ||
           (line[at] != '\0' && std::strchr(" \t\";,=(&|<>/+", line[at]) != nullptr);
}

} // namespace

bool IsClientCommandEcho(const std::string &line) {
    const size_t prompt = line.find('>');
    for (size_t at = 1; at < line.size(); ++at) {
        if (!SameIgnoringCase(line, at, ProgramName) ||
            !EndsProgramName(line, at + sizeof ProgramName - 1))
            continue;
        const char before = line[at - 1];
        if (before == '\0')
            continue;
        if (std::strchr("\\/:", before) != nullptr)
            return true;
        if (prompt < at && std::strchr(">\" \t&|(", before) != nullptr)
            return true;
    }
    return false;
}

bool IsInterpreterEcho(const std::string &line) {
    const bool drive = line.size() > 2 && std::isalpha(static_cast<unsigned char>(line[0])) &&
                       line[1] == ':' && line[2] == '\\';
    if ((drive || line.compare(0, 2, "\\\\") == 0) && line.find('>') != std::string::npos)
        return true;
    // Within a block the interpreter echoes each command on a line of its
    // own, without the prompt: "set NAME=" or set "NAME=", a name without
    // blanks (unlike the client's "Set timeout (state=...").
    size_t at = line.find_first_not_of(" \t");
    if (at == std::string::npos || !SameIgnoringCase(line, at, "set") || at + 3 == line.size() ||
        (line[at + 3] != ' ' && line[at + 3] != '\t'))
        return false;
    at = line.find_first_not_of(" \t", at + 3);
    if (at != std::string::npos && line[at] == '"')
        ++at;
    const size_t eq = line.find_first_of(" \t=", at);
    return at != std::string::npos && eq != std::string::npos && eq > at && line[eq] == '=';
}
