#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace dolmix {

// What a scenario's `expect NAME PROPERTY VALUE` looks at, by the word the file uses. The
// checker states its findings in the same words, so that they replay as scenarios.
enum class Property : std::uint8_t { Text, Fore, Back, Visible, Enabled, Selected, Focus, Says };

inline constexpr std::array<std::pair<std::string_view, Property>, 8> propertyNames{{
    {"text", Property::Text},
    {"fore", Property::Fore},
    {"back", Property::Back},
    {"visible", Property::Visible},
    {"enabled", Property::Enabled},
    {"selected", Property::Selected},
    {"focus", Property::Focus},
    {"says", Property::Says},
}};

constexpr std::string_view propertyName(Property property)
{
    for (const auto& [name, value] : propertyNames)
        if (value == property)
            return name;
    return {};
}

constexpr std::optional<Property> propertyNamed(std::string_view name)
{
    for (const auto& [word, value] : propertyNames)
        if (word == name)
            return value;
    return std::nullopt;
}

// A text as a scenario file writes it, in double quotes.
inline std::string quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

}  // namespace dolmix
