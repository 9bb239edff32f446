#include "uSettings.h"

#include "uTaskIni.h"

#include <climits>

const char OptionsSection[] = "General";
const char OptionLaunch[] = "Launch";
const char OptionSplash[] = "Splash";
const char OptionMinimize[] = "Minimize";
const char OptionMinimizeOnClose[] = "MinimizeOnClose";

int StrToIntDef(const std::string &text, int defaultValue) {
    size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    if (i == text.size())
        return defaultValue;
    long long value = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9')
            return defaultValue;
        value = value * 10 + (text[i] - '0');
        // Out of range is no integer: it must not wrap round to 1.
        if (value > static_cast<long long>(INT_MAX) + 1)
            return defaultValue;
    }
    if (negative)
        value = -value;
    if (value > INT_MAX || value < INT_MIN)
        return defaultValue;
    return static_cast<int>(value);
}

int ReadOptionInteger(const std::string &optionsFile, const char *key) {
    return StrToIntDef(IniReadString(optionsFile, OptionsSection, key, std::string()), 0);
}
