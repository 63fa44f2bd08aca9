#pragma once

#include "board/board.h"
#include "board/controls.h"
#include "board/game_state.h"

#include <cstdint>
#include <string>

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

// What a page announces in a polite live region after a click, in Finnish: each throw with its
// dice ("Heitto 2: 3, 3, 5, 6, 1"), each new turn ("pelaajan 2 vuoro") or the end of the game
// ("peli päättyi"). A new turn is told also when the same player is in turn again. It
// remembers what it last saw to tell what is new.
class GameNews {
public:
    explicit GameNews(const Board& board, const GameState& state);
    // What the click that led to this board and state brought; empty when nothing worth saying.
    std::string after(const Board& board, const GameState& state);

private:
    std::string counter_;  // the throw counter as last seen
    int player_ = 0;
    bool ended_ = false;
};

}  // namespace dolmix
