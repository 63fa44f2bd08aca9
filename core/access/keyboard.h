#pragma once

#include "board/board.h"
#include "board/controls.h"
#include "board/game_state.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace dolmix {

// The keys the game gives a meaning to, beyond what a toolkit does with its own widgets.
enum class Key : std::uint8_t { F6, ShiftF6, Tab, ShiftTab, Left, Right, Up, Down, Home, End, Space, Enter, Escape };

// A key by the name scenario files and drivers use: "F6", "Shift+F6", "Tab", "Shift+Tab", "Left",
// "Right", "Up", "Down", "Home", "End", "space", "Enter", "Escape".
std::optional<Key> keyNamed(std::string_view name);
std::string_view nameOfKey(Key key);

// Where the keyboard is: among the controls Tab visits (the buttons, options and boxes), on the
// dice, or on the score sheet. F6 moves on through the three, Shift+F6 back.
enum class Region : std::uint8_t { Controls, Dice, Sheet };

// What a key asks of the front end.
struct KeyOutcome {
    bool handled = false;            // the key is the board's; the front end does nothing more with it
    std::optional<ControlId> press;  // deliver this click, exactly as a mouse click on the control
    bool moved = false;              // the keyboard moved: show the new place and tell assistive technology
};

// How the keyboard reaches the dice and the score sheet. It decides nothing about the game: a key
// on a die or a cell becomes the click on it, which the game takes or ignores as it would a
// mouse click. Among the controls Tab visits the front end's own focus rules; the keyboard only
// knows to leave them with F6 and to come back with Tab, F6 or Shift+F6.
class BoardKeyboard {
public:
    Region region() const { return region_; }

    // The die label or sheet cell under the keyboard while it is on the dice or the sheet.
    std::optional<ControlId> focused(const GameState& state) const;

    KeyOutcome key(Key key, const GameState& state);

    // The focus went elsewhere by other means, a mouse click on a button for instance.
    void leaveBoard() { region_ = Region::Controls; }

private:
    void enter(Region region, const GameState& state);
    int playerColumn(const GameState& state) const;

    Region region_ = Region::Controls;
    int die_ = 1;     // the die last visited
    int row_ = 1;     // the sheet row last visited, 1 to 16
    int player_ = 1;  // the sheet column, set to the player in turn whenever F6 comes to the sheet
};

// The control Tab moves to from `from`, or Shift+Tab when backwards: the next in the tab order that
// is visible and enabled, of the options the selected one only, round again at the end.
ControlId nextTabStop(const Board& board, ControlId from, bool backwards);

}  // namespace dolmix
