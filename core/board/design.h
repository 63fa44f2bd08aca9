#pragma once

#include "board/colour.h"
#include "board/controls.h"

#include <array>
#include <string_view>

namespace dolmix {

enum class Kind : std::uint8_t { Label, Picture, PushButton, RadioButton, TextBox };

// The design's fonts by purpose; the window maps each to a face that exists on the machine.
enum class DesignFont : std::uint8_t {
    WindowDefault,  // captions of the score rows, buttons, options
    SheetBold,      // cells, totals and the best-score boxes: a sans serif 8.25 point, bold
    DieBold,        // die labels: a rounded 42 point, bold; never seen, the digit is die-coloured
};

// The design was drawn with fonts that Linux does not have. Each design font maps to a free face
// that every Debian machine can install, at the pixel size the design's point size had at 96 dpi.
struct FontChoice {
    DesignFont design;
    const char* family;
    int pixelSize;
    bool bold;
};

inline constexpr FontChoice fontChoices[] = {
    {DesignFont::WindowDefault, "DejaVu Sans", 11, false},  // the design leaves it open: 8 point, regular
    {DesignFont::SheetBold, "DejaVu Sans", 11, true},       // for a sans serif of 8.25 point, bold
    {DesignFont::DieBold, "DejaVu Sans", 56, true},         // for a rounded face of 42 point; never seen
};

enum class Align : std::uint8_t { Left, Centre };
enum class Border : std::uint8_t { None, Sunken };

// Places and sizes in twips, 15 to the pixel at 96 dots per inch.
struct TwipRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

struct PixelRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    friend constexpr bool operator==(PixelRect, PixelRect) = default;
};

constexpr int twipsToPixels(int twips) { return (twips + 7) / 15; }

constexpr PixelRect toPixels(TwipRect r)
{
    return {twipsToPixels(r.left), twipsToPixels(r.top), twipsToPixels(r.width), twipsToPixels(r.height)};
}

struct PixelPoint {
    int x = 0;
    int y = 0;
};

struct ControlSpec {
    Kind kind = Kind::Label;
    TwipRect rect;
    std::string_view text;
    DesignFont font = DesignFont::WindowDefault;
    Align align = Align::Left;
    Border border = Border::None;
    Colour fore = Colour::system(ColourRole::ButtonText);
    Colour back = Colour::system(ColourRole::ButtonFace);
    bool visible = true;
    bool enabled = true;
};

inline constexpr Colour windowBackground = Colour::system(ColourRole::InactiveBorder);
inline constexpr TwipRect clientArea{3420, 675, 4905, 6930};

namespace detail {

constexpr ControlSpec sheetLabel(TwipRect rect, std::string_view text, DesignFont font, Colour fore, Colour back)
{
    return {Kind::Label, rect, text, font, Align::Left, Border::Sunken, fore, back};
}

constexpr std::array<ControlSpec, controlCount> buildDesign()
{
    std::array<ControlSpec, controlCount> spec{};
    const Colour buttonText = Colour::system(ColourRole::ButtonText);
    const Colour titleText = Colour::system(ColourRole::ActiveTitleText);

    for (int die = 1; die <= diceCount; ++die) {
        const TwipRect rect{60, 75 + 1140 * (die - 1), 1050, 1095};
        spec[dieLabel(die).index] = {Kind::Label, rect, "", DesignFont::DieBold, Align::Centre, Border::None,
                                     colours::die, colours::die};
        for (int face = 1; face <= faceCount; ++face)
            spec[facePicture(die, face).index] = {Kind::Picture, rect, "", DesignFont::WindowDefault, Align::Left,
                                                  Border::None, buttonText, Colour::system(ColourRole::ButtonFace),
                                                  true, false};
    }
    spec[control::Label6.index] = {Kind::Label, {4800, 75, 135, 135}, "", DesignFont::WindowDefault, Align::Left,
                                   Border::Sunken, buttonText, Colour::system(ColourRole::ButtonFace), false};

    constexpr std::array<std::string_view, sheetRows> captions{
        "Ykköset", "Kakkoset", "Kolmoset", "Neloset", "Viitoset", "Kuutoset", "Yläkerta", "Bonus",
        "Kolme samaa", "Neljä samaa", "Täyskäsi", "Lyhyt suora", "Pitkä suora", "Dolmix", "Hätävara", "Summa"};
    for (int r = 1; r <= sheetRows; ++r) {
        const int top = 75 + 360 * (r - 1);
        const bool isTotal = r == row::upperTotal || r == row::bonus || r == row::grandTotal;
        const bool isLower = r >= row::firstLower && !isTotal;
        const std::string_view caption = captions[static_cast<std::size_t>(r - 1)];
        spec[captionOfRow(r).index] =
            isTotal ? sheetLabel({1200, top, 1455, 255}, caption, DesignFont::SheetBold, buttonText, colours::total)
                    : sheetLabel({1200, top, 1455, 255}, caption, DesignFont::WindowDefault, buttonText,
                                 Colour::system(ColourRole::HighlightedText));
        for (int player = 1; player <= playerMax; ++player) {
            int left = 2760 + 720 * (player - 1);
            if (r == row::grandTotal && player == 3)
                left = 4215;  // the design's one irregular cell, in line with the best-score box below
            const Colour fore = isLower ? colours::suggestion : buttonText;
            const Colour back = isTotal ? colours::total : titleText;
            spec[sheetCell(r, player).index] = sheetLabel({left, top, 615, 255}, "", DesignFont::SheetBold, fore, back);
        }
    }
    spec[upperCell(1, 1).index].back = colours::open;

    const auto button = [](TwipRect rect, std::string_view text, bool visible) {
        ControlSpec s{Kind::PushButton, rect, text};
        s.visible = visible;
        return s;
    };
    spec[command(1).index] = button({45, 5835, 1065, 1035}, "Heitä", true);
    spec[command(2).index] = button({2760, 6270, 1005, 615}, "Uusi peli", true);
    spec[command(3).index] = button({3825, 6270, 1005, 615}, "Lopetus", true);

    constexpr std::array<std::string_view, 3> optionTexts{"1 pelaaja", "2 pelaajaa", "3 pelaajaa"};
    constexpr std::array<int, 3> optionTops{5805, 6143, 6480};
    for (std::size_t i = 0; i < optionTexts.size(); ++i)
        spec[option(static_cast<int>(i) + 1).index] = {Kind::RadioButton, {1215, optionTops[i], 1335, 375}, optionTexts[i],
                                                       DesignFont::WindowDefault, Align::Left, Border::None,
                                                       Colour::system(ColourRole::MenuText), Colour::of(192, 192, 192)};

    const auto textBox = [](TwipRect rect, std::string_view text) {
        return ControlSpec{Kind::TextBox, rect, text, DesignFont::SheetBold, Align::Left, Border::Sunken,
                           Colour::system(ColourRole::WindowText), colours::total};
    };
    spec[control::Text1.index] = textBox({4215, 5865, 615, 285}, "");
    spec[control::Text2.index] = textBox({2760, 5865, 1335, 285}, "Paras tulos");

    spec[control::vuoro.index] = button({4800, 315, 135, 135}, "Vuoro", false);
    spec[control::kuutosiksi.index] = button({4830, 480, 135, 255}, "Command4", false);
    spec[control::tyhjaksi.index] = button({4845, 765, 135, 195}, "Command4", false);
    spec[control::onko.index] = button({4830, 1035, 150, 195}, "Command4", false);
    return spec;
}

}  // namespace detail

// Every control as the window opens: place, text, look and flags.
inline constexpr std::array<ControlSpec, controlCount> design = detail::buildDesign();

// A control's place in the window's client area, in pixels: what the window draws and hit-tests,
// what the page places, and where tests and tools aim.
constexpr PixelRect pixelRectOf(ControlId id) { return toPixels(design[id.index].rect); }

// Where a person aims to click a control: the middle of its place in the design.
constexpr PixelPoint centreOf(ControlId id)
{
    const PixelRect r = pixelRectOf(id);
    return {r.left + r.width / 2, r.top + r.height / 2};
}

static_assert(pixelRectOf(option(2)) == PixelRect{81, 410, 89, 25});
static_assert(pixelRectOf(grandTotalCell(3)) == PixelRect{281, 365, 41, 17});
static_assert(pixelRectOf(dieLabel(5)) == PixelRect{4, 309, 70, 73});

}  // namespace dolmix
