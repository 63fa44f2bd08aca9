#pragma once

#include "board/board.h"
#include "board/controls.h"
#include "board/game_state.h"
#include "play/game.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace dolmix {

// What a control is to assistive technology, whatever toolkit shows it.
enum class SpokenRole : std::uint8_t {
    Text,        // captions, totals, the throw counter: words to read, nothing to press
    Picture,     // a face picture: no words of its own, its die says the face
    Die,         // a button that releases its die or brings it back
    ScoreCell,   // a button that scores its category, checked once scored
    Button,      // Heitä, Uusi peli, Lopetus
    Option,      // the three player counts, one group
    TextBox,     // the best score and its caption, read-only
};

// What one control says to assistive technology, worked out from the board and the game state
// alone, so that the window and the page say the same.
//
// A screen reader speaks a button's or label's name with its role and states, but not every one
// reads a description or a value; so what a control shows goes into its name, after its fixed
// Finnish name and a comma ("Noppa 1, 5"), and the description holds the same text alone ("5").
struct ControlWords {
    SpokenRole role = SpokenRole::Text;
    std::string baseName;     // the fixed Finnish name: "Noppa 1", "Ykköset, pelaaja 1", "Heitä"
    std::string value;        // what it shows, in words: "5", "vapautettu", "vuorossa, ehdotus 3", "kirjattu 15"
    std::string name;         // baseName, then ", " and value when there is one
    std::string description;  // value, or for Heitä whose turn it is and how to reach the board
    bool pressable = false;   // dice and score cells
    bool checkable = false;   // score cells
    bool checked = false;     // a score cell once scored
    bool released = false;    // a die with no face shown: a toggle button that is on
    bool visible = true;
    bool enabled = true;
    friend bool operator==(const ControlWords&, const ControlWords&) = default;
};

ControlWords describeControl(const Board& board, const GameState& state, ControlId id);

// The controls whose words follow the game: dice, score cells and totals, Heitä's description
// and the best score box.
bool followsTheGame(ControlId id);

// The region names a screen reader hears as the keyboard enters the dice or the sheet.
inline constexpr std::string_view diceGroupName = "Nopat";
inline constexpr std::string_view sheetName = "Pöytäkirja";

// The name of the group of player-count options.
inline constexpr std::string_view playerCountGroupName = "Pelaajia";

// What a click did, in the words a screen reader speaks at once, as one text: "Heitto 2: 3, 3, 5,
// 6, 1"; "Noppa 2 vapautettu", "Noppa 2: 5"; "Hätävara kirjattu 25. Pelaajan 2 vuoro."; "Hätävara
// kirjattu 0. Peli päättyi. Pelaaja 1: 243. Paras tulos 243."; "Uusi peli. Pelaajan 1 vuoro.".
// Empty where the control pressed says it itself (a player count) or nothing happened.
std::string clickWords(const ClickOutcome& outcome);

}  // namespace dolmix
