#pragma once

#include "board/board.h"
#include "board/game_state.h"
#include "play/random_source.h"

#include <array>
#include <cstdint>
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

// What a click did to the game, as a player would tell it.
enum class Outcome : std::uint8_t {
    Ignored,        // hidden, disabled, no action, or not allowed now: nothing changed
    Thrown,         // Heitä: the dice as they lie after it
    DieReleased,    // a die's face went
    DieKept,        // a released die came back with its face
    Scored,         // a category scored, the turn passed
    GameEnded,      // a category scored, and it was the game's last
    NewGame,        // Uusi peli
    PlayersChosen,  // a player-count option
    Quit,           // Lopetus: the program should end
};

// The facts of one click's outcome; each kind fills in its own.
struct ClickOutcome {
    Outcome kind = Outcome::Ignored;
    int throwNumber = 0;                  // Thrown: the throws counted in the turn, 1 to 3
    std::array<int, diceCount> faces{};   // Thrown: each die's face, 0 for one without
    int die = 0;                          // DieReleased, DieKept: which die, 1 to 5
    int face = 0;                         // DieKept: the face it came back with
    SheetPosition cell{};                 // Scored, GameEnded: the cell scored
    int value = 0;                        // Scored, GameEnded: what it scored
    int nextPlayer = 0;                   // Scored, NewGame: the player now in turn
    int playerCount = 0;                  // GameEnded, PlayersChosen: the players in the game
    std::array<int, playerMax> totals{};  // GameEnded: each player's grand total, players 1 to playerCount
    int bestScore = 0;                    // GameEnded: the best score since the program started
};

// What one click did: the controls whose values it changed, for a view to bring up to date, what
// it did, for a player to hear, and whether the program should now end.
struct ClickResult {
    ChangeSet changes;
    ClickOutcome outcome;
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
    void scored(int player, int sheetRow, int value);

    int rollDie();
    void writeSuggestions(int player);
    void colourSheetFor(int player);

    Board board_;
    GameState state_;
    RandomSource& random_;
    ClickOutcome outcome_;  // what the click under way did; Ignored until an operation acts
};

}  // namespace dolmix
