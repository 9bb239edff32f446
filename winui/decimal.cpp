/*
 * Reads a whole decimal integer digit by digit into a long long, refusing any text that is not an
 * optional sign and digits, or whose value falls outside int.
 */
#include "winui/decimal.h"

#include "winui/trim.h"

#include <climits>

namespace winui {

std::optional<int> ParseDecimalInt(const std::string &text, DecimalBlanks blanks) {
    const std::string t = blanks == DecimalBlanks::Trimmed ? Trim(text) : text;
    size_t i = 0;
    bool negative = false;
    if (i < t.size() && (t[i] == '+' || t[i] == '-'))
        negative = t[i++] == '-';
    // Covers empty text and a lone sign: no digit follows.
    if (i == t.size())
        return std::nullopt;
    long long value = 0;
    for (; i < t.size(); ++i) {
        if (t[i] < '0' || t[i] > '9')
            return std::nullopt;
        value = value * 10 + (t[i] - '0');
        // Stops long before long long could overflow.
        if (value > static_cast<long long>(INT_MAX) + 1)
            return std::nullopt;
    }
    if (negative)
        value = -value;
    // "-2147483648" keeps 2147483648 through the loop and becomes INT_MIN here; "2147483648" also
    // passes the loop but is refused here.
    if (value > INT_MAX || value < INT_MIN)
        return std::nullopt;
    return static_cast<int>(value);
}

} // namespace winui
