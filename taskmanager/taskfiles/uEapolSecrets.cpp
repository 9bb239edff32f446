#include "taskmanager/taskfiles/uEapolSecrets.h"

#include "taskmanager/taskfiles/uTaskErrors.h"
#include "taskmanager/taskfiles/uTaskFormat.h"
#include "winui/trim.h"

#include <algorithm>
#include <cctype>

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

// The lines of a text, at CR, LF and CR LF.
std::vector<std::string> Lines(const std::string &text) {
    std::vector<std::string> lines(1);
    for (char c : text)
        if (c == '\r' || c == '\n')
            lines.emplace_back();
        else
            lines.back() += c;
    return lines;
}

// The command interpreter's first phase on a command file's line: "%%" is
// one "%" (BuildCommandLine doubles every "%"; a lone one, which only a hand
// edit can bring, is left as it stands).
std::string UndoDoublePercents(const std::string &line, const LeadByteTest &isLeadByte) {
    std::string out;
    for (size_t i = 0; i < line.size(); ++i) {
        out += line[i];
        if (IsLead(isLeadByte, line[i]) && i + 1 < line.size())
            out += line[++i];
        else if (line[i] == '%' && i + 1 < line.size() && line[i + 1] == '%')
            ++i;
    }
    return out;
}

// Its second phase: the commands of the line (split at "&" and "|" outside
// quotation marks) with each caret outside quotation marks taken as the
// escape of the character after it. The quotation marks stay, for the
// program's own argument splitting.
std::vector<std::string> Commands(const std::string &line, const LeadByteTest &isLeadByte) {
    std::vector<std::string> commands(1);
    bool quoted = false;
    for (size_t i = 0; i < line.size(); ++i) {
        char c = line[i];
        if (!quoted && c == '^') {
            if (++i == line.size())
                break;
            c = line[i];
        } else if (c == '"') {
            quoted = !quoted;
        } else if (!quoted && (c == '&' || c == '|')) {
            commands.emplace_back();
            continue;
        } else if (!quoted && (c == '<' || c == '>')) {
            c = ' ';
        }
        commands.back() += c;
        if (IsLead(isLeadByte, c) && i + 1 < line.size())
            commands.back() += line[++i];
    }
    return commands;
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
// blanks, without a comment ("#" and what follows, unless inside the span
// from the first to the last quotation mark), without trailing blanks; empty
// for a comment line.
std::string ClientLine(std::string line) {
    const size_t start = line.find_first_not_of(" \t");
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
    line.erase(line.find_last_not_of(" \t") + 1);
    return line;
}

// The client's P"..." text: C-style escapes.
std::string PrintfDecoded(const std::string &text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\' || i + 1 == text.size()) {
            out += text[i];
            continue;
        }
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
            out += digits ? static_cast<char>(value) : 'x';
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
                                                  const LeadByteTest &isLeadByte) {
    std::vector<std::string> secrets;
    for (const std::string &line : Lines(text))
        for (const std::string &command :
             Commands(UndoDoublePercents(line, isLeadByte), isLeadByte)) {
            const std::vector<std::string> args = Arguments(command, isLeadByte);
            for (size_t k = 0; k < args.size(); ++k) {
                if (args[k] == "-s" && k + 1 < args.size())
                    AddSecretForm(secrets, args[++k]);
                else if (args[k].compare(0, 2, "-s") == 0)
                    AddSecretForm(secrets, args[k].substr(2));
            }
        }
    return secrets;
}

bool IsConfSecretKey(const std::string &key) {
    std::string k = key;
    for (char &c : k)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return k.find("passw") != std::string::npos || k.find("psk") != std::string::npos ||
           k.find("secret") != std::string::npos || k.compare(0, 7, "wep_key") == 0 || k == "pin";
}

std::vector<std::string> ConfSecretForms(const std::string &text) {
    std::vector<std::string> forms;
    for (const std::string &raw : Lines(text)) {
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
