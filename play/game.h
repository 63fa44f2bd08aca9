#pragma once

#include "board/board.h"
#include "board/game_state.h"
#include "play/random_source.h"

#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace dolmix {

class UnknownControl : public std::invalid_argument {
public:
    explicit UnknownControl(std::string_view name)
        : std::invalid_argument("unknown control: " + std::string(name))
    {
    }
};

// The whole game without a display: the board, the game's own variables and every operation a
// click can run. The window renders the board and reports clicks; it decides nothing itself.
class Game {
public:
    explicit Game(RandomSource& random);  // the board as the window opens; call startUp() next

    const Board& board() const { return board_; }
    const GameState& state() const { return state_; }
    void clearChanges() { board_.clearChanges(); }

    // A click on a control, as the window delivers it: a hidden or disabled control, or one without
    // a click action, ignores it. An unknown name throws UnknownControl.
    void click(ControlId id);
    void click(std::string_view name);

    // Whether the player has scored the category of this sheet row (1-6, 9-15).
    bool isScored(int player, int sheetRow) const;

    bool quitRequested() const { return quitRequested_; }
    void setQuitHandler(std::function<void()> handler) { quitHandler_ = std::move(handler); }

    // The operations, each run to completion before the next click.
    void startUp();
    void throwDice();
    void holdOrRelease(int die);
    void scoreCell(int player, int sheetRow);
    void vuoro();
    void checkGameEnd();
    void newGame();
    void choosePlayerCount(int count);
    void quit();

private:
    int rollDie();
    std::int16_t& usedFlag(int player, int sheetRow);
    void writeSuggestions(int player);
    void colourSheetFor(int player);

    Board board_;
    GameState state_;
    RandomSource& random_;
    bool quitRequested_ = false;
    std::function<void()> quitHandler_;
};

}  // namespace dolmix
