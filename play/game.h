#pragma once

#include "board/board.h"
#include "board/game_state.h"
#include "play/random_source.h"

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

// Whether the player has scored the category of this sheet row (1-6, 9-15), as the game keeps it.
bool isScored(const GameState& state, int player, int sheetRow);

// What one click did: the controls whose values it changed, for a view to bring up to date, and
// whether the program should now end.
struct ClickResult {
    ChangeSet changes;
    bool quit = false;
};

// The whole game without a display: the board, the game's own variables and every operation a
// click can run. The window renders the board and reports clicks; it decides nothing itself.
class Game {
public:
    // The board as the window opens, with the start-up step already run: one player chosen and
    // player 1 in turn. Nothing outside the game needs the board as it was before that step.
    explicit Game(RandomSource& random);

    const Board& board() const { return board_; }
    const GameState& state() const { return state_; }

    // A click on a control, as the window delivers it: a hidden or disabled control, or one without
    // a click action, ignores it. An unknown name throws UnknownControl.
    ClickResult click(ControlId id);
    ClickResult click(std::string_view name);

    // Whether the player has scored the category of this sheet row (1-6, 9-15).
    bool isScored(int player, int sheetRow) const { return dolmix::isScored(state_, player, sheetRow); }

private:
    // The operations, each run to completion before the next click.
    void startUp();
    void dispatch(ControlId id);
    void throwDice();
    void holdOrRelease(int die);
    void scoreCell(int player, int sheetRow);
    void vuoro();
    void checkGameEnd();
    void newGame();
    void choosePlayerCount(int count);
    void quit();

    int rollDie();
    std::int16_t& usedFlag(int player, int sheetRow);
    void writeSuggestions(int player);
    void colourSheetFor(int player);

    Board board_;
    GameState state_;
    RandomSource& random_;
    bool quitRequested_ = false;
};

}  // namespace dolmix
