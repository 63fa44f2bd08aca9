#pragma once

#include "board/board.h"
#include "board/controls.h"

#include <string>
#include <string_view>

namespace dolmix::check {

// Board texts as the game promises them: empty, or decimal digits without a leading zero.
constexpr bool isNumberText(std::string_view text)
{
    if (text.size() > 5 || (text.size() > 1 && text[0] == '0'))
        return false;
    for (const char c : text)
        if (c < '0' || c > '9')
            return false;
    return true;
}

// The value of a text that isNumberText accepted; the empty text counts 0.
constexpr int valueOf(std::string_view text)
{
    int value = 0;
    for (const char c : text)
        value = value * 10 + (c - '0');
    return value;
}

inline std::string numberString(int value) { return std::to_string(value); }

constexpr int chanceRow = row::firstLower + lowerCount - 1;  // "Hätävara", the plain sum

// The die's value, 0 when it is empty; only for texts already found to be "" or "1" to "6".
inline int dieValue(const Board& board, int die) { return valueOf(board.text(dieLabel(die))); }

inline std::string nameString(ControlId control) { return std::string(nameOf(control)); }

static_assert(isNumberText("") && isNumberText("0") && isNumberText("375"));
static_assert(!isNumberText("07") && !isNumberText("-1") && !isNumberText(" 1") && !isNumberText("1.0"));

}  // namespace dolmix::check
