#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace dolmix {

struct Rgb {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    friend constexpr bool operator==(Rgb, Rgb) = default;
};

// The system colours the design names. The board keeps the role and the window resolves it,
// so that a scored cell is "button face" whatever shade the desktop gives it.
enum class ColourRole : std::uint8_t {
    None,  // the colour is a plain RGB value
    ButtonFace,
    ButtonText,
    HighlightedText,
    ActiveTitleText,
    InactiveBorder,
    MenuText,
    WindowText,
};

struct Colour {
    ColourRole role = ColourRole::None;
    Rgb rgb{};

    static constexpr Colour of(std::uint8_t red, std::uint8_t green, std::uint8_t blue)
    {
        return {ColourRole::None, {red, green, blue}};
    }
    static constexpr Colour system(ColourRole role) { return {role, {}}; }
    friend constexpr bool operator==(Colour, Colour) = default;
};

struct RoleEntry {
    ColourRole role;
    std::string_view name;  // as written in scenario files
    Rgb shade;              // the classic desktop scheme the design was drawn in
};

// The one table through which every role is named and resolved.
inline constexpr std::array<RoleEntry, 7> colourRoles{{
    {ColourRole::ButtonFace, "button-face", {192, 192, 192}},
    {ColourRole::ButtonText, "button-text", {0, 0, 0}},
    {ColourRole::HighlightedText, "highlighted-text", {255, 255, 255}},
    {ColourRole::ActiveTitleText, "active-title-text", {255, 255, 255}},
    {ColourRole::InactiveBorder, "inactive-border", {192, 192, 192}},
    {ColourRole::MenuText, "menu-text", {0, 0, 0}},
    {ColourRole::WindowText, "window-text", {0, 0, 0}},
}};

constexpr Rgb resolve(Colour colour)
{
    for (const RoleEntry& entry : colourRoles)
        if (entry.role == colour.role)
            return entry.shade;
    return colour.rgb;
}

constexpr std::optional<ColourRole> roleNamed(std::string_view name)
{
    for (const RoleEntry& entry : colourRoles)
        if (entry.name == name)
            return entry.role;
    return std::nullopt;
}

constexpr std::string_view roleName(ColourRole role)
{
    for (const RoleEntry& entry : colourRoles)
        if (entry.role == role)
            return entry.name;
    return {};
}

// A colour as scenario files and reports write it: the role's name, or R,G,B.
inline std::string colourText(Colour colour)
{
    if (colour.role != ColourRole::None)
        return std::string(roleName(colour.role));
    return std::to_string(colour.rgb.red) + "," + std::to_string(colour.rgb.green) + "," +
           std::to_string(colour.rgb.blue);
}

// The colours the game writes.
namespace colours {
inline constexpr Colour suggestion = Colour::of(0, 128, 0);
inline constexpr Colour scored = Colour::of(0, 0, 0);
inline constexpr Colour open = Colour::of(255, 255, 255);
inline constexpr Colour buttonFace = Colour::system(ColourRole::ButtonFace);
inline constexpr Colour otherPlayer = Colour::of(224, 224, 224);
inline constexpr Colour total = Colour::of(255, 255, 192);
inline constexpr Colour die = Colour::of(128, 0, 0);
}  // namespace colours

// The same colours by what they mean, as scenario files may name them.
struct NamedColour {
    std::string_view name;
    Colour colour;
};
inline constexpr std::array<NamedColour, 6> namedColours{{
    {"suggestion", colours::suggestion},
    {"scored", colours::scored},
    {"open", colours::open},
    {"other-player", colours::otherPlayer},
    {"total", colours::total},
    {"die", colours::die},
}};

}  // namespace dolmix
