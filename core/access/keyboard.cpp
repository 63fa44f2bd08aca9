/*
 * Turns the named keys into what the front end should do. BoardKeyboard remembers the region and
 * the last die, row and sheet column, and nextTabStop walks the fixed tab order for the controls
 * region. Key names and the Key enum share one order, so a name and its key convert by index.
 */
#include "access/keyboard.h"

#include <algorithm>
#include <array>

namespace dolmix {

namespace {

// Must list exactly the Key enumerators in their order, since keyNamed and nameOfKey convert
// through the index.
constexpr std::array<std::string_view, 13> keyNames{"F6",   "Shift+F6", "Tab",  "Shift+Tab", "Left",
                                                    "Right", "Up",      "Down", "Home",      "End",
                                                    "space", "Enter",   "Escape"};

// Cycles Controls, Dice, Sheet. Adding 2 is one step back modulo 3: Sheet (2) + 2 = 4, and 4 % 3 =
// 1, which is Dice.
Region following(Region region, bool backwards)
{
    const int step = backwards ? 2 : 1;
    return static_cast<Region>((static_cast<int>(region) + step) % 3);
}

}  // namespace

// An exact, case-sensitive match, so "Space" is not "space".
std::optional<Key> keyNamed(std::string_view name)
{
    for (std::size_t i = 0; i < keyNames.size(); ++i)
        if (keyNames[i] == name)
            return static_cast<Key>(i);
    return std::nullopt;
}

std::string_view nameOfKey(Key key) { return keyNames[static_cast<std::size_t>(key)]; }

int BoardKeyboard::playerColumn(const GameState& state) const
{
    // Keeps a column left over from a larger game inside the played columns, and at 1 even when
    // playerCount is 0.
    return std::clamp(player_, 1, std::max<int>(1, state.playerCount));
}

std::optional<ControlId> BoardKeyboard::focused(const GameState& state) const
{
    switch (region_) {
    case Region::Dice: return dieLabel(die_);
    case Region::Sheet: return sheetCell(row_, playerColumn(state));
    case Region::Controls: break;
    }
    return std::nullopt;
}

void BoardKeyboard::enter(Region region, const GameState& state)
{
    region_ = region;
    // Only the sheet column is reset. The die and the row keep where the keyboard last was.
    if (region == Region::Sheet)
        player_ = state.currentPlayer;
}

KeyOutcome BoardKeyboard::key(Key key, const GameState& state)
{
    // Escape and F6 come before the Controls check, so they work in every region. Tab and the
    // movement keys only work on the board.
    if (key == Key::Escape)
        return {true, control::quitButton, false};
    if (key == Key::F6 || key == Key::ShiftF6) {
        enter(following(region_, key == Key::ShiftF6), state);
        return {true, std::nullopt, true};
    }
    if (region_ == Region::Controls)
        return {};  // the toolkit's own keys for its buttons, options and boxes

    if (key == Key::Tab || key == Key::ShiftTab) {
        region_ = Region::Controls;
        return {true, std::nullopt, true};
    }
    if (key == Key::Space || key == Key::Enter)
        return {true, focused(state), false};

    // Moved is judged on the clamped column, so Left on die 1 or Up on row 1 returns moved as
    // false.
    const int oldDie = die_;
    const int oldRow = row_;
    const int oldPlayer = playerColumn(state);
    if (region_ == Region::Dice) {
        switch (key) {
        case Key::Left: die_ = std::max(1, die_ - 1); break;
        case Key::Right: die_ = std::min(diceCount, die_ + 1); break;
        case Key::Home: die_ = 1; break;
        case Key::End: die_ = diceCount; break;
        default: break;  // Up and Down belong to the sheet
        }
    } else {
        switch (key) {
        case Key::Up: row_ = std::max(1, row_ - 1); break;
        case Key::Down: row_ = std::min(sheetRows, row_ + 1); break;
        case Key::Home: row_ = 1; break;
        case Key::End: row_ = sheetRows; break;
        case Key::Left: player_ = std::max(1, oldPlayer - 1); break;
        case Key::Right: player_ = std::min<int>(std::max<int>(1, state.playerCount), oldPlayer + 1); break;
        default: break;
        }
    }
    const bool moved = die_ != oldDie || row_ != oldRow || playerColumn(state) != oldPlayer;
    return {true, std::nullopt, moved};
}

ControlId nextTabStop(const Board& board, ControlId from, bool backwards)
{
    const auto at = std::find(tabOrder.begin(), tabOrder.end(), from);
    const int size = static_cast<int>(tabOrder.size());
    // A control outside the tab order starts at one end, so that the first step lands on the first
    // stop going forward (size − 1 + 1 wraps to 0), or on the last going backwards.
    const int start = at == tabOrder.end() ? (backwards ? 0 : size - 1) : static_cast<int>(at - tabOrder.begin());
    for (int step = 1; step <= size; ++step) {
        // The second modulo keeps backward steps non-negative: start 0, step 1 gives (−1 % size +
        // size) % size = size − 1.
        const int index = ((backwards ? start - step : start + step) % size + size) % size;
        const ControlId candidate = tabOrder[static_cast<std::size_t>(index)];
        const ControlState& state = board[candidate];
        if (!state.visible || !state.enabled)
            continue;
        if (isOption(candidate) && !state.selected)
            continue;
        return candidate;
    }
    // After size steps every stop, the start included, has been tried, so no usable stop means the
    // focus stays.
    return from;
}

}  // namespace dolmix
