#pragma once

#include "board/board.h"
#include "board/game_state.h"
#include "play/game.h"
#include "testing/checker/finding.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace dolmix::check {

// What a click turned out to be, as the game told it.
enum class Event : std::uint8_t {
    Ignored,      // the game must not react: no action, a disabled control, or not allowed now
    Throw,        // Command1 while enabled
    Hold,         // a die, from the first throw of the game on, with fewer than three throws counted
    EndOfTurn,    // an open cell of the player in turn while scoring is allowed
    NewGame,      // Command2
    PlayerCount,  // an enabled option
    Quit,         // Command3
};

// What the checker remembers of the game so far, from what it has seen happen.
struct Memory {
    // The text each scored cell was scored with, by player and sheet row; empty optional if open.
    PerPlayer<std::array<std::optional<std::string>, sheetRows + 1>> scored;
    bool thrownThisGame = false;     // a throw since start-up or New game
    bool turnEndedThisGame = false;  // a category scored since start-up or New game
    bool turnEndedEver = false;      // a category scored since start-up
    bool scoringAllowed = false;     // after a throw or a die brought back; not after a release
    bool newGameSeen = false;        // the sheet's colours are the game's, no longer the design's
    int highestTotal = 0;            // the highest grand total shown since start-up
};

// The game as it was before the click under check.
struct Snapshot {
    Board board;
    GameState state;
};

// Watches a game click by click and states its promises directly: what may be shown, what must
// stay, what each kind of click must and must not change. It reports the first broken promise.
class InvariantChecker {
public:
    // The game as start-up leaves it.
    std::optional<Finding> start(const Game& game);
    // The game after a click on `clicked`, which the game has just handled.
    std::optional<Finding> afterClick(ControlId clicked, const Game& game, const ClickResult& result);

    Event lastEvent() const { return lastEvent_; }

private:
    static Event classify(const ClickOutcome& outcome);
    void remember(Event event, ControlId clicked, const Game& game);

    Memory memory_;
    Snapshot before_;
    Event lastEvent_ = Event::Ignored;
};

}  // namespace dolmix::check
