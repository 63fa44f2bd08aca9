#pragma once

#include <charconv>
#include <string_view>

namespace dolmix {

// Reads a whole word as a number: no blanks, signs or trailing letters are taken in silently.
template <typename Number>
bool parseNumber(std::string_view text, Number& value)
{
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc{} && end == text.data() + text.size() && !text.empty();
}

}  // namespace dolmix
