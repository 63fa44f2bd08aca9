#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace dolmix {

// A control of the main window, by its position in the design's list. The order groups controls
// by kind so that each kind's rule is a little arithmetic; see the helpers below.
struct ControlId {
    std::uint8_t index = 0;
    friend constexpr bool operator==(ControlId, ControlId) = default;
};

inline constexpr int controlCount = 112;
inline constexpr int playerMax = 3;
inline constexpr int diceCount = 5;
inline constexpr int faceCount = 6;
inline constexpr int upperCount = 6;
inline constexpr int lowerCount = 7;
inline constexpr int sheetRows = 16;

namespace layout {
inline constexpr int firstDie = 0;        // Label1..Label5
inline constexpr int throwCounter = 5;    // Label6
inline constexpr int firstCaption = 6;    // Label7..Label22
inline constexpr int firstCell = 22;      // 16 sheet rows x 3 players, row by row
inline constexpr int firstPicture = 70;   // Image1..Image30
inline constexpr int firstCommand = 100;  // Command1..Command3
inline constexpr int firstOption = 103;   // Option1..Option3
inline constexpr int firstTextBox = 106;  // Text1, Text2
inline constexpr int firstHidden = 108;   // vuoro, kuutosiksi, tyhjaksi, onko
}  // namespace layout

inline constexpr std::array<std::string_view, controlCount> controlNames{
    "Label1", "Label2", "Label3", "Label4", "Label5", "Label6",
    "Label7", "Label8", "Label9", "Label10", "Label11", "Label12", "Label13", "Label14",
    "Label15", "Label16", "Label17", "Label18", "Label19", "Label20", "Label21", "Label22",
    "ykk", "yk2", "yk3", "kak", "ka2", "ka3", "kol", "ko2", "ko3",
    "nel", "ne2", "ne3", "vii", "vi2", "vi3", "kuu", "ku2", "ku3",
    "YlaYht", "YlaYht2", "YlaYht3", "bonus", "bonus2", "bonus3",
    "ks1", "ks2", "ks3", "ns1", "ns2", "ns3", "tk1", "tk2", "tk3", "ls1", "ls2", "ls3",
    "ps1", "ps2", "ps3", "dx1", "dx2", "dx3", "hv1", "hv2", "hv3",
    "summa1", "summa2", "summa3",
    "Image1", "Image2", "Image3", "Image4", "Image5", "Image6", "Image7", "Image8",
    "Image9", "Image10", "Image11", "Image12", "Image13", "Image14", "Image15", "Image16",
    "Image17", "Image18", "Image19", "Image20", "Image21", "Image22", "Image23", "Image24",
    "Image25", "Image26", "Image27", "Image28", "Image29", "Image30",
    "Command1", "Command2", "Command3", "Option1", "Option2", "Option3", "Text1", "Text2",
    "vuoro", "kuutosiksi", "tyhjaksi", "onko",
};

constexpr std::string_view nameOf(ControlId id) { return controlNames[id.index]; }

constexpr std::optional<ControlId> findControl(std::string_view name)
{
    for (std::size_t i = 0; i < controlNames.size(); ++i)
        if (controlNames[i] == name)
            return ControlId{static_cast<std::uint8_t>(i)};
    return std::nullopt;
}

constexpr ControlId controlAt(int index) { return ControlId{static_cast<std::uint8_t>(index)}; }

// Every control in the design's order, for range-for loops: `for (const ControlId id : allControls)`.
struct ControlRange {
    struct Iterator {
        int index = 0;
        constexpr ControlId operator*() const { return controlAt(index); }
        constexpr Iterator& operator++()
        {
            ++index;
            return *this;
        }
        friend constexpr bool operator==(Iterator, Iterator) = default;
    };
    constexpr Iterator begin() const { return {0}; }
    constexpr Iterator end() const { return {controlCount}; }
};
inline constexpr ControlRange allControls{};

// Sheet rows, 1 to 16 from the top: six upper rows, upper total, bonus, seven lower rows, grand total.
namespace row {
inline constexpr int upperTotal = 7;
inline constexpr int bonus = 8;
inline constexpr int firstLower = 9;
inline constexpr int grandTotal = 16;
}  // namespace row

// The rows whose cells score a category; the other three hold totals.
constexpr bool isScoreRow(int sheetRow)
{
    return sheetRow != row::upperTotal && sheetRow != row::bonus && sheetRow != row::grandTotal;
}

constexpr ControlId sheetCell(int sheetRow, int player)
{
    return controlAt(layout::firstCell + 3 * (sheetRow - 1) + (player - 1));
}
constexpr ControlId upperCell(int player, int category) { return sheetCell(category, player); }
constexpr ControlId lowerCell(int player, int category) { return sheetCell(row::firstLower - 1 + category, player); }
constexpr ControlId upperTotalCell(int player) { return sheetCell(row::upperTotal, player); }
constexpr ControlId bonusCell(int player) { return sheetCell(row::bonus, player); }
constexpr ControlId grandTotalCell(int player) { return sheetCell(row::grandTotal, player); }

// Caption labels are numbered Label7..Label19 for rows 1-6 and 9-15, Label20..Label22 for the totals.
constexpr ControlId captionOfRow(int sheetRow)
{
    constexpr std::array<int, sheetRows> labelNumber{7, 8, 9, 10, 11, 12, 20, 21, 13, 14, 15, 16, 17, 18, 19, 22};
    return controlAt(layout::firstCaption + labelNumber[static_cast<std::size_t>(sheetRow - 1)] - 7);
}

constexpr ControlId dieLabel(int die) { return controlAt(layout::firstDie + die - 1); }
constexpr ControlId facePicture(int die, int face) { return controlAt(layout::firstPicture + 6 * (die - 1) + face - 1); }
constexpr ControlId command(int number) { return controlAt(layout::firstCommand + number - 1); }
constexpr ControlId option(int number) { return controlAt(layout::firstOption + number - 1); }
// The option that chooses how many play: "1 pelaaja", "2 pelaajaa", "3 pelaajaa".
constexpr ControlId playerCountOption(int count) { return option(count); }

namespace control {
// The controls the code names one by one, by the design's names: scenarios, tests and the design
// table speak of them so.
inline constexpr ControlId Label6 = controlAt(layout::throwCounter);
inline constexpr ControlId Command1 = command(1);
inline constexpr ControlId Command2 = command(2);
inline constexpr ControlId Command3 = command(3);
inline constexpr ControlId Option1 = option(1);
inline constexpr ControlId Text1 = controlAt(layout::firstTextBox);
inline constexpr ControlId Text2 = controlAt(layout::firstTextBox + 1);
inline constexpr ControlId vuoro = controlAt(layout::firstHidden);
inline constexpr ControlId kuutosiksi = controlAt(layout::firstHidden + 1);
inline constexpr ControlId tyhjaksi = controlAt(layout::firstHidden + 2);
inline constexpr ControlId onko = controlAt(layout::firstHidden + 3);

// The same controls by the part they play, for code that reads by role.
inline constexpr ControlId throwButton = Command1;     // "Heitä"
inline constexpr ControlId newGameButton = Command2;   // "Uusi peli"
inline constexpr ControlId quitButton = Command3;      // "Lopetus"
inline constexpr ControlId throwCounter = Label6;      // throws of this turn, 1 to 3; never shown
inline constexpr ControlId bestScoreBox = Text1;       // the best grand total since the program started
inline constexpr ControlId bestScoreCaption = Text2;   // "Paras tulos", a read-only box beside it
}  // namespace control

// What a cell of the sheet is, for the click dispatch.
struct SheetPosition {
    int sheetRow = 0;  // 1..16
    int player = 0;    // 1..3
};

constexpr std::optional<SheetPosition> sheetPositionOf(ControlId id)
{
    const int offset = id.index - layout::firstCell;
    if (offset < 0 || offset >= 3 * sheetRows)
        return std::nullopt;
    return SheetPosition{offset / 3 + 1, offset % 3 + 1};
}

// The die labels, 1 to 5, and the face pictures that lie over them, six to a die.
constexpr bool isDie(ControlId id) { return id.index >= layout::firstDie && id.index < layout::firstDie + diceCount; }
constexpr int dieNumber(ControlId id) { return id.index - layout::firstDie + 1; }
constexpr bool isFacePicture(ControlId id)
{
    return id.index >= layout::firstPicture && id.index < layout::firstPicture + diceCount * faceCount;
}
constexpr int dieOfPicture(ControlId id) { return (id.index - layout::firstPicture) / faceCount + 1; }
constexpr int faceOfPicture(ControlId id) { return (id.index - layout::firstPicture) % faceCount + 1; }
constexpr bool isOption(ControlId id) { return id.index >= layout::firstOption && id.index < layout::firstOption + 3; }
constexpr int optionNumber(ControlId id) { return id.index - layout::firstOption + 1; }
constexpr bool isSheetCell(ControlId id) { return sheetPositionOf(id).has_value(); }
// The captions of the sheet's rows, Label7 to Label22, in the design's order (see captionOfRow).
constexpr bool isCaption(ControlId id) { return id.index >= layout::firstCaption && id.index < layout::firstCell; }

// The controls that have no window of their own: the labels (dice, captions, cells, totals) and
// the face pictures. A front end draws them itself, in the design's order, which is also their
// stacking from bottom to top; they never take the focus from Tab.
constexpr bool isWindowless(ControlId id) { return id.index < layout::firstCommand; }

// The controls Tab visits, in order and round again; of the option group only the selected one.
// Labels and pictures never take the focus from Tab.
inline constexpr std::array<ControlId, 8> tabOrder{
    control::throwButton,   playerCountOption(1), playerCountOption(2), playerCountOption(3),
    control::newGameButton, control::quitButton,  control::bestScoreBox, control::bestScoreCaption};

static_assert(nameOf(upperCell(3, 6)) == "ku3");
static_assert(dieOfPicture(facePicture(4, 2)) == 4 && faceOfPicture(facePicture(4, 2)) == 2);
static_assert(!isFacePicture(command(1)) && isFacePicture(facePicture(5, 6)));
static_assert(nameOf(lowerCell(2, 7)) == "hv2");
static_assert(nameOf(grandTotalCell(3)) == "summa3");
static_assert(nameOf(captionOfRow(7)) == "Label20");
static_assert(nameOf(captionOfRow(15)) == "Label19");
static_assert(nameOf(facePicture(2, 4)) == "Image10");
static_assert(nameOf(control::onko) == "onko");

}  // namespace dolmix
