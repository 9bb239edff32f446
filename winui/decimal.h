// Decimal integers read from text (an options file, a task file, a spin
// edit), portable (no Windows headers): the task record's code is built and
// tested natively too.
#ifndef WINUI_DECIMAL_H
#define WINUI_DECIMAL_H

#include <optional>
#include <string>

namespace winui {

// What blanks around the number do.
enum class DecimalBlanks {
    Refused, // " 1" is no integer
    Trimmed, // blanks and control characters around it are dropped, as Trim does
};

// The whole text as a decimal integer: an optional sign, then one or more
// digits, the value within int. Nothing for anything else: empty text, a
// lone sign, any other character, a value beyond int (never one wrapped
// round). What nothing reads as is the caller's rule.
std::optional<int> ParseDecimalInt(const std::string &text, DecimalBlanks blanks);

} // namespace winui

#endif
