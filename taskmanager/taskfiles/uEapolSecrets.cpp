#include "taskmanager/taskfiles/uEapolSecrets.h"

#include "taskmanager/taskfiles/uTaskErrors.h"
#include "taskmanager/taskfiles/uTaskFormat.h"
#include "winui/trim.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <map>

void AddSecretForm(std::vector<std::string> &forms, const std::string &form) {
    if (!form.empty() && std::find(forms.begin(), forms.end(), form) == forms.end())
        forms.push_back(form);
}

namespace {

// The client's unquoted hex form: an even number of hex digits.
bool HexToBytes(const std::string &hex, std::string &bytes) {
    if (hex.empty() || hex.size() % 2 != 0)
        return false;
    bytes.clear();
    for (size_t i = 0; i < hex.size(); i += 2) {
        const int hi = HexDigitValue(hex[i]), lo = HexDigitValue(hex[i + 1]);
        if (hi < 0 || lo < 0)
            return false;
        bytes += static_cast<char>(hi * 16 + lo);
    }
    return true;
}

// "hash:" and the NT password hash's digits: the value, the digits as they
// stand, and the hash's bytes (which the client dumps).
void AddHashForms(std::vector<std::string> &forms, const std::string &value) {
    AddSecretForm(forms, value);
    const std::string digits = value.substr(5);
    AddSecretForm(forms, digits);
    std::string bytes;
    if (HexToBytes(digits, bytes))
        AddSecretForm(forms, bytes);
}

bool IsLead(const LeadByteTest &isLeadByte, char c) {
    return isLeadByte && isLeadByte(static_cast<unsigned char>(c));
}

// A command file's lines, each ended by LF (the command interpreter reads up
// to each).
std::vector<std::string> CommandFileLines(const std::string &text) {
    std::vector<std::string> lines(1);
    for (char c : text)
        if (c == '\n')
            lines.emplace_back();
        else
            lines.back() += c;
    return lines;
}

// The client reads its configuration file a piece at a time, as fgets does:
// up to and including a line feed, at most `most` bytes. Each piece is text
// up to its first NUL. A carriage return is a character of the line.
std::string ReadPiece(const std::string &text, size_t &at, size_t most) {
    size_t end = text.find('\n', at);
    end = std::min(end == std::string::npos ? text.size() : end + 1, at + most);
    const std::string piece = text.substr(at, end - at);
    at = end;
    return piece.substr(0, piece.find('\0'));
}

// Whether the client takes the rest of a piece's line as part of it and
// skips it: the piece fills its buffer without ending the line, or it is
// empty (it began with a NUL).
bool SkipsRest(const std::string &piece, size_t most) {
    return piece.empty() || (piece.size() == most && piece.back() != '\n');
}

// Measured with Debian's eapol_test 2.10: a line is read in a buffer of 2000
// bytes, so it keeps the first 1999 ("Long line in configuration file
// truncated"), and the rest of the line is skipped in pieces of 99 bytes up
// to the piece that ends it. A NUL ends a piece's text, and a piece that is
// not full then leaves the rest of its line to be read as the next line.
const size_t kConfLinePiece = 1999;
const size_t kConfSkipPiece = 99;

// The configuration file's lines as the client reads them.
std::vector<std::string> ConfFileLines(const std::string &text) {
    std::vector<std::string> lines;
    for (size_t at = 0; at < text.size();) {
        lines.push_back(ReadPiece(text, at, kConfLinePiece));
        if (SkipsRest(lines.back(), kConfLinePiece))
            while (at < text.size() &&
                   SkipsRest(ReadPiece(text, at, kConfSkipPiece), kConfSkipPiece)) {
            }
    }
    return lines;
}

std::string Lower(std::string text) {
    for (char &c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// A decimal number with an optional sign, the whole text.
bool ParseNumber(const std::string &text, long &value) {
    size_t i = text.size() > 1 && (text[0] == '-' || text[0] == '+') ? 1 : 0;
    if (i == text.size())
        return false;
    value = 0;
    for (size_t k = i; k < text.size(); ++k) {
        if (!std::isdigit(static_cast<unsigned char>(text[k])) || value > 100000000)
            return false;
        value = value * 10 + (text[k] - '0');
    }
    if (text[0] == '-')
        value = -value;
    return true;
}

// %VAR:~start,length%: a negative start counts from the end, a negative
// length leaves that many characters off the end.
bool Substring(const std::string &value, const std::string &pattern, std::string &out) {
    const size_t comma = pattern.find(',');
    long start = 0, length = static_cast<long>(value.size());
    if (!ParseNumber(pattern.substr(0, comma), start) ||
        (comma != std::string::npos && !ParseNumber(pattern.substr(comma + 1), length)))
        return false;
    const long size = static_cast<long>(value.size());
    start = start < 0 ? std::max(0L, size + start) : std::min(start, size);
    long stop = length < 0 ? size + length : start + length;
    stop = std::min(stop, size);
    out = stop > start ? value.substr(start, stop - start) : std::string();
    return true;
}

// %VAR:search=replace%: every match regardless of case; a search beginning
// with * replaces everything up to its first match.
bool Replaced(const std::string &value, const std::string &pattern, std::string &out) {
    const size_t eq = pattern.find('=');
    if (eq == std::string::npos || eq == 0)
        return false;
    std::string search = pattern.substr(0, eq);
    const std::string replacement = pattern.substr(eq + 1);
    const bool fromStart = search[0] == '*';
    if (fromStart)
        search.erase(0, 1);
    if (search.empty())
        return false;
    const std::string lowerValue = Lower(value), lowerSearch = Lower(search);
    out.clear();
    size_t from = 0;
    for (size_t at; (at = lowerValue.find(lowerSearch, from)) != std::string::npos;) {
        out += (fromStart ? std::string() : value.substr(from, at - from)) + replacement;
        from = at + search.size();
        if (fromStart)
            break;
    }
    out += value.substr(from);
    return true;
}

// %~<modifiers>0: parts of the command file's path (d drive, p folder, n name,
// x extension, f the whole path); no modifier letter: the path without its
// quotation marks.
std::string PathParts(const std::string &invoked, const std::string &modifiers) {
    std::string path;
    for (char c : invoked)
        if (c != '"')
            path += c;
    if (modifiers.empty() || modifiers.find('f') != std::string::npos)
        return path;
    const size_t colon = path.size() > 1 && path[1] == ':' ? 2 : 0;
    const size_t slash = path.find_last_of("\\/");
    const size_t nameAt = slash == std::string::npos ? colon : slash + 1;
    const size_t dot = path.rfind('.');
    const size_t extAt = dot != std::string::npos && dot >= nameAt ? dot : path.size();
    std::string out;
    if (modifiers.find('d') != std::string::npos)
        out += path.substr(0, colon);
    if (modifiers.find('p') != std::string::npos)
        out += path.substr(colon, nameAt - colon);
    if (modifiers.find('n') != std::string::npos)
        out += path.substr(nameAt, extAt - nameAt);
    if (modifiers.find('x') != std::string::npos)
        out += path.substr(extAt);
    return out;
}

// The command interpreter's first phase on a line of a command file: %% is
// one %; %0 to %9 and %* are the file's parameters (it is run without any,
// so only %0, the file itself, has a value); %VAR% is the variable's value,
// or nothing when it is not set; %VAR:~n,m% and %VAR:a=b% take a part or
// replace; a % that opens none of these is dropped.
std::string ExpandPercents(const std::string &line, const CommandFileRun &run) {
    auto lookup = [&](const std::string &name, std::string &value) {
        return run.environment && !name.empty() && run.environment(name, value);
    };
    std::string out;
    const size_t n = line.size();
    for (size_t i = 0; i < n;) {
        const char c = line[i];
        if (c != '%') {
            out += c;
            if (IsLead(run.isLeadByte, c) && i + 1 < n)
                out += line[++i];
            ++i;
            continue;
        }
        const char next = i + 1 < n ? line[i + 1] : '\0';
        if (next == '%' || next == '*' || std::isdigit(static_cast<unsigned char>(next))) {
            if (next == '%')
                out += '%';
            else if (next == '0')
                out += run.commandFile;
            i += 2;
            continue;
        }
        if (next == '~') {
            size_t k = i + 2;
            while (k < n && line[k] != '\0' && std::strchr("fdpnxsatz", line[k]))
                ++k;
            if (k < n && std::isdigit(static_cast<unsigned char>(line[k]))) {
                if (line[k] == '0')
                    out += PathParts(run.commandFile, line.substr(i + 2, k - i - 2));
                i = k + 1;
                continue;
            }
        }
        // The name runs to the next % or colon; "%NAME:%" names "NAME:".
        size_t stop = line.find_first_of("%:", i + 1);
        if (stop != std::string::npos && line[stop] == ':' && stop + 1 < n && line[stop + 1] == '%')
            ++stop;
        if (stop == std::string::npos) {
            ++i; // a lone %: dropped
            continue;
        }
        const std::string name = line.substr(i + 1, stop - i - 1);
        std::string value;
        const bool set = lookup(name, value);
        if (line[stop] == '%') {
            if (set)
                out += value;
            i = stop + 1;
            continue;
        }
        if (!set) {
            i = stop + 1; // "%NAME:" goes, the scan goes on after it
            continue;
        }
        // %NAME:~n,m% or %NAME:search=replace%; any other text after the
        // colon leaves the % alone to be dropped.
        const size_t close = line.find('%', stop + 1);
        const std::string pattern =
            close == std::string::npos ? std::string() : line.substr(stop + 1, close - stop - 1);
        std::string part;
        if (!pattern.empty() && (pattern[0] == '~' ? Substring(value, pattern.substr(1), part)
                                                   : Replaced(value, pattern, part))) {
            out += part;
            i = close + 1;
        } else {
            ++i;
        }
    }
    return out;
}

// Whether a "(" after `command` opens a block: where a command begins, or
// after the condition of if, the set of for, do or else.
bool OpensBlock(const std::string &command) {
    const size_t start = command.find_first_not_of(" \t@");
    if (start == std::string::npos)
        return true;
    const size_t end = command.find_first_of(" \t", start);
    if (end == std::string::npos || command.back() != ' ')
        return false;
    const std::string word = Lower(command.substr(start, end - start));
    return word == "if" || word == "for" || word == "do" || word == "else";
}

// A command as it runs, and as the interpreter echoes it (its carets kept).
struct Command {
    std::string text;
    std::string echoed;
};

// The commands of one line of a command file, and whether the line is
// complete: a line with a block still open, or that ends in a caret, goes on
// in the next line, which the interpreter reads (and expands) before it runs
// any of them.
struct LineCommands {
    std::vector<Command> commands;
    bool complete = true;
};

// Its second phase: the commands of the lines (split at "&" and "|" outside
// quotation marks, and at the parentheses of blocks) with each caret outside quotation marks taken
// as the escape of the character after it; a caret at the end of a line joins the next line to it.
// The quotation marks stay, for the program's own argument splitting.
LineCommands Commands(const std::vector<std::string> &lines, const LeadByteTest &isLeadByte) {
    LineCommands out;
    std::vector<Command> &commands = out.commands;
    int blocks = 0; // parenthesised blocks open
    for (size_t l = 0; l < lines.size(); ++l) {
        commands.emplace_back();
        bool quoted = false;
        for (size_t i = 0; i < lines[l].size(); ++i) {
            const std::string &line = lines[l];
            char c = line[i];
            if (!quoted && c == '^') {
                if (++i == line.size()) {
                    if (l + 1 == lines.size()) {
                        out.complete = false;
                        break;
                    }
                    ++l; // the next line goes on this one, its first character as it stands
                    i = 0;
                    if (lines[l].empty())
                        break;
                } else {
                    commands.back().echoed += '^';
                }
                c = lines[l][i];
            } else if (c == '"') {
                quoted = !quoted;
            } else if (!quoted && (c == '&' || c == '|' || (c == ')' && blocks > 0))) {
                blocks -= c == ')';
                commands.emplace_back();
                continue;
            } else if (!quoted && c == '(' && OpensBlock(commands.back().text)) {
                ++blocks;
                commands.emplace_back();
                continue;
            } else if (!quoted && (c == '<' || c == '>')) {
                c = ' ';
            }
            Command &command = commands.back();
            command.text += c;
            command.echoed += c;
            if (IsLead(isLeadByte, c) && i + 1 < lines[l].size()) {
                command.text += lines[l][++i];
                command.echoed += lines[l][i];
            }
        }
    }
    out.complete = out.complete && blocks == 0;
    return out;
}

// The variables as the command file's own set commands leave them, over the
// run's environment; names without regard to case.
class Variables {
public:
    explicit Variables(const EnvironmentLookup &environment) : environment_(environment) {}

    bool Lookup(const std::string &name, std::string &value) const {
        const auto set = set_.find(Lower(name));
        if (set == set_.end())
            return environment_ && environment_(name, value);
        value = set->second;
        return !value.empty();
    }

    // An empty value unsets the variable.
    void Set(const std::string &name, const std::string &value) { set_[Lower(name)] = value; }

private:
    const EnvironmentLookup &environment_;
    std::map<std::string, std::string> set_;
};

// "set NAME=value": the name up to the first "=", the value all the rest of
// the command, trailing blanks included; in the form set "NAME=value" the
// text between the first quotation mark and the last (what follows the last
// is ignored). False for any other command, and for set's /A and /P.
bool SetCommand(const std::string &command, std::string &name, std::string &value) {
    size_t at = command.find_first_not_of(" \t@");
    if (at == std::string::npos || Lower(command.substr(at, 3)) != "set" ||
        at + 3 >= command.size() || (command[at + 3] != ' ' && command[at + 3] != '\t'))
        return false;
    at = command.find_first_not_of(" \t", at + 3);
    if (at == std::string::npos)
        return false;
    std::string text = command.substr(at);
    if (text[0] == '"') {
        const size_t last = text.rfind('"');
        text = text.substr(1, last > 0 ? last - 1 : std::string::npos);
    }
    const size_t eq = text.find('=');
    if (text.empty() || text[0] == '/' || eq == std::string::npos || eq == 0)
        return false;
    name = text.substr(0, eq);
    value = text.substr(eq + 1);
    return true;
}

// The client's options that take a value (its getopt string).
const char ClientValueOptions[] = "aAcCiMNopPrRstT";

// The values the client's option parsing gives -s and -P in a command's
// arguments (its first is the program): options may be combined ("-nsValue")
// and a value may be the next argument ("-s Value"). An argument that is no
// option does not end the search, nor does "--": a value read too many is
// only masked.
void AddOptionSecrets(std::vector<std::string> &secrets, const std::vector<std::string> &args) {
    for (size_t k = 1; k < args.size(); ++k) {
        const std::string &arg = args[k];
        if (arg.size() < 2 || arg[0] != '-')
            continue; // not an option: the parsing goes on after it
        for (size_t i = 1; i < arg.size(); ++i) {
            if (arg[i] == '\0' || !std::strchr(ClientValueOptions, arg[i]))
                continue;
            std::string value = arg.substr(i + 1);
            if (value.empty() && k + 1 < args.size())
                value = args[++k];
            if (arg[i] == 's' || arg[i] == 'P')
                AddSecretForm(secrets, value);
            break;
        }
    }
}

// The program's argument splitting (the C runtime's): blanks part the
// arguments outside quotation marks; a quotation mark after an even number
// of backslashes opens or closes quoting and the backslashes are halved,
// after an odd number it is a quotation mark of the argument; other
// backslashes stand as they are; "" inside quoting is one quotation mark.
std::vector<std::string> Arguments(const std::string &command, const LeadByteTest &isLeadByte) {
    std::vector<std::string> args;
    const size_t n = command.size();
    size_t i = 0;
    for (;;) {
        while (i < n && (command[i] == ' ' || command[i] == '\t'))
            ++i;
        if (i == n)
            return args;
        std::string arg;
        bool quoted = false;
        while (i < n && (quoted || (command[i] != ' ' && command[i] != '\t'))) {
            const char c = command[i];
            if (c == '\\') {
                size_t count = 0;
                for (; i < n && command[i] == '\\'; ++i)
                    ++count;
                const bool quoteNext = i < n && command[i] == '"';
                arg.append(quoteNext ? count / 2 : count, '\\');
                if (quoteNext && count % 2 == 1) {
                    arg += '"';
                    ++i;
                }
            } else if (c == '"') {
                if (quoted && i + 1 < n && command[i + 1] == '"') {
                    arg += '"';
                    ++i;
                } else {
                    quoted = !quoted;
                }
                ++i;
            } else {
                arg += c;
                if (IsLead(isLeadByte, c) && i + 1 < n)
                    arg += command[++i];
                ++i;
            }
        }
        args.push_back(arg);
    }
}

// A configuration file's line as the client takes it: without leading
// blanks and carriage returns, without a comment ("#" and what follows,
// unless inside the span from the first to the last quotation mark), without
// trailing blanks, carriage returns and its line feed; empty for a comment
// line.
std::string ClientLine(std::string line) {
    const size_t start = line.find_first_not_of(" \t\r");
    if (start == std::string::npos || line[start] == '#')
        return std::string();
    line.erase(0, start);
    size_t from = 0;
    const size_t first = line.find('"');
    if (first != std::string::npos && line.rfind('"') > first)
        from = line.rfind('"');
    const size_t hash = line.find('#', from);
    if (hash != std::string::npos)
        line.erase(hash);
    line.erase(line.find_last_not_of(" \t\r\n") + 1);
    return line;
}

// The client's P"..." text: C-style escapes (\n \r \t \e, \x with one or two
// hex digits, up to three octal digits); any other escaped character stands
// for itself; \x without a hex digit and a backslash at the very end give
// nothing.
std::string PrintfDecoded(const std::string &text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            out += text[i];
            continue;
        }
        if (i + 1 == text.size())
            break;
        const char c = text[++i];
        int value = 0, digits = 0;
        switch (c) {
        case 'n':
            out += '\n';
            break;
        case 'r':
            out += '\r';
            break;
        case 't':
            out += '\t';
            break;
        case 'e':
            out += '\x1b';
            break;
        case 'x':
            for (; digits < 2 && i + 1 < text.size() && HexDigitValue(text[i + 1]) >= 0; ++digits)
                value = value * 16 + HexDigitValue(text[++i]);
            if (digits)
                out += static_cast<char>(value);
            break;
        default:
            if (c >= '0' && c <= '7') {
                value = c - '0';
                for (digits = 1;
                     digits < 3 && i + 1 < text.size() && text[i + 1] >= '0' && text[i + 1] <= '7';
                     ++digits)
                    value = value * 8 + (text[++i] - '0');
                out += static_cast<char>(value);
            } else {
                out += c; // \\, \" and any other escaped character
            }
        }
    }
    return out;
}

// A secret's value after the "=", and the bytes the client reads from it
// (nothing for an empty text in quotation marks).
void AddConfValueForms(std::vector<std::string> &forms, const std::string &value) {
    std::string bytes;
    if (value[0] == '"') {
        // The text up to the last quotation mark.
        const size_t last = value.rfind('"');
        const std::string text = value.substr(1, last > 0 ? last - 1 : std::string::npos);
        if (!text.empty()) {
            AddSecretForm(forms, value);
            AddSecretForm(forms, text);
        }
    } else if (value.compare(0, 2, "P\"") == 0) {
        const size_t last = value.rfind('"');
        const std::string text = value.substr(2, last > 1 ? last - 2 : std::string::npos);
        if (!text.empty()) {
            AddSecretForm(forms, value);
            AddSecretForm(forms, text);
            AddSecretForm(forms, PrintfDecoded(text));
        }
    } else if (value.compare(0, 5, "hash:") == 0) {
        AddHashForms(forms, value);
    } else {
        AddSecretForm(forms, value);
        if (HexToBytes(value, bytes))
            AddSecretForm(forms, bytes);
    }
}

} // namespace

std::vector<std::string> CommandLineSharedSecrets(const std::string &text,
                                                  const CommandFileRun &run) {
    Variables variables(run.environment);
    CommandFileRun expansion = run;
    expansion.environment = [&variables](const std::string &name, std::string &value) {
        return variables.Lookup(name, value);
    };
    const std::vector<std::string> fileLines = CommandFileLines(text);
    std::vector<std::string> secrets, lines;
    std::vector<std::pair<std::string, std::string>> setValues; // as set, as echoed
    for (size_t l = 0; l < fileLines.size(); ++l) {
        // The interpreter drops carriage returns once the line is expanded.
        std::string expanded = ExpandPercents(fileLines[l], expansion);
        expanded.erase(std::remove(expanded.begin(), expanded.end(), '\r'), expanded.end());
        lines.push_back(expanded);
        const LineCommands line = Commands(lines, run.isLeadByte);
        if (!line.complete && l + 1 < fileLines.size())
            continue;
        // Its commands run in order: a variable set here holds from the next
        // line on.
        for (const Command &command : line.commands) {
            AddOptionSecrets(secrets, Arguments(command.text, run.isLeadByte));
            std::string name, value, echoedName, echoedValue;
            if (SetCommand(command.text, name, value)) {
                variables.Set(name, value);
                if (SetCommand(command.echoed, echoedName, echoedValue))
                    setValues.emplace_back(value, echoedValue);
            }
        }
        lines.clear();
    }
    // The interpreter's echo of a set command that gives a variable a secret
    // shows the value with the carets that escape its characters.
    for (const auto &set : setValues)
        if (std::find(secrets.begin(), secrets.end(), set.first) != secrets.end())
            AddSecretForm(secrets, set.second);
    return secrets;
}

std::vector<std::string> CommandLineSharedSecrets(const std::string &text,
                                                  const LeadByteTest &isLeadByte) {
    return CommandLineSharedSecrets(text, CommandFileRun{isLeadByte, {}, std::string()});
}

bool IsConfSecretKey(const std::string &key) {
    // The client's key fields (it answers "*" when asked for their values)
    // and the DPP private keys; each is dumped as the client parses it.
    static const char *const keys[] = {"psk",       "pin",      "pin2",     "machine_pin",
                                       "pcsc_pin",  "wep_key0", "wep_key1", "wep_key2",
                                       "wep_key3",  "mka_cak",  "mka_ckn",  "dpp_netaccesskey",
                                       "dpp_pp_key"};
    const std::string k = Lower(key);
    for (const char *name : keys)
        if (k == name)
            return true;
    // Every password (password, machine_password, sae_password, the key
    // passwords), but not the name of the SAE one.
    return k.find("passw") != std::string::npos && k != "sae_password_id";
}

std::vector<std::string> ConfSecretForms(const std::string &text) {
    std::vector<std::string> forms;
    for (const std::string &raw : ConfFileLines(text)) {
        const std::string line = ClientLine(raw);
        const size_t eq = line.find('=');
        if (eq == std::string::npos || !IsConfSecretKey(winui::Trim(line.substr(0, eq))))
            continue;
        const size_t start = line.find_first_not_of(" \t", eq + 1);
        if (start != std::string::npos)
            AddConfValueForms(forms, line.substr(start));
    }
    return forms;
}

std::vector<std::string> RecordSecretForms(const TaskRecord &r, const TaskTextCodec &codec) {
    std::vector<std::string> forms;
    auto asTypedAndUtf8 = [&](const std::string &value, const char *field) {
        AddSecretForm(forms, value);
        if (value.empty() || !codec.ToUtf8)
            return;
        try {
            AddSecretForm(forms, codec.ToUtf8(value, field));
        } catch (const TaskValueError &) {
            // Not convertible: the configuration file cannot hold it either.
        }
    };
    if (IsPasswordHash(r.edtPassword))
        AddHashForms(forms, r.edtPassword);
    else
        asTypedAndUtf8(r.edtPassword, "password");
    AddSecretForm(forms, r.edtSecret);
    asTypedAndUtf8(winui::Trim(r.edtprivate_key_passwd), "password for the private key file");
    asTypedAndUtf8(r.edtprivate_key2_passwd, "password for private key 2");
    return forms;
}
