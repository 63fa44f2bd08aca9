/*
 * Checks a game click by click against the promises in the rules, using a snapshot of the board
 * and state from before each click and a Memory of what has been seen so far. start resets both
 * and checks start-up; afterClick classifies the click from the game's own outcome, checks it,
 * then updates the memory and the snapshot. Later checks run only while nothing has failed, so a
 * Finding reports the first broken promise.
 */
#include "testing/checker/checker.h"

#include "testing/checker/rules.h"
#include "testing/checker/sheet.h"

#include <algorithm>

namespace dolmix::check {

std::optional<Finding> InvariantChecker::start(const Game& game)
{
    // Memory is reset so that one checker can watch a fresh game.
    memory_ = Memory{};
    Verdict verdict;
    checkForms(game, verdict);
    const GameState& state = game.state();
    verdict.require(state.playerCount == 1 && state.currentPlayer == 1, "start-up", [&] {
        return "start-up leaves " + std::to_string(state.playerCount) + " players with player " +
               std::to_string(state.currentPlayer) + " in turn; it promises one player, player 1 in turn";
    });
    verdict.require(state.bestScore == 0, "start-up", [] { return std::string("start-up begins with a best score"); });
    // The always-rules assume the forms and start-up passed; running them after a failure would
    // replace the first finding.
    if (!verdict.failed())
        checkAlways(game, memory_, verdict);
    // The snapshot is what the first click is judged against.
    before_ = {game.board(), game.state()};
    return verdict.take();
}

namespace {

// Whether what the game told of a click is something the clicked control can do, about itself.
bool toldOf(ControlId clicked, const ClickOutcome& outcome)
{
    const auto cell = sheetPositionOf(clicked);
    // For example a click on die 3 told as DieKept passes only if the outcome names die 3; a click
    // on a cell told as Scored must name that cell's player and row.
    switch (outcome.kind) {
    case Outcome::Ignored: return true;
    case Outcome::Thrown: return clicked == control::throwButton;
    case Outcome::DieReleased:
    case Outcome::DieKept: return isDie(clicked) && outcome.die == dieNumber(clicked);
    case Outcome::Scored:
    case Outcome::GameEnded:
        return cell && cell->player == outcome.cell.player && cell->sheetRow == outcome.cell.sheetRow;
    case Outcome::NewGame: return clicked == control::newGameButton;
    case Outcome::PlayersChosen: return isOption(clicked) && outcome.playerCount == optionNumber(clicked);
    case Outcome::Quit: return clicked == control::quitButton;
    }
    // Reached only for a kind value outside the listed ones.
    return false;
}

}  // namespace

// The game tells what a click did; the rules of each kind then say what it had to change and
// what it had to leave alone.
Event InvariantChecker::classify(const ClickOutcome& outcome)
{
    switch (outcome.kind) {
    case Outcome::Ignored: return Event::Ignored;
    case Outcome::Thrown: return Event::Throw;
    case Outcome::DieReleased:
    case Outcome::DieKept: return Event::Hold;
    case Outcome::Scored:
    case Outcome::GameEnded: return Event::EndOfTurn;
    case Outcome::NewGame: return Event::NewGame;
    case Outcome::PlayersChosen: return Event::PlayerCount;
    case Outcome::Quit: return Event::Quit;
    }
    return Event::Ignored;
}

std::optional<Finding> InvariantChecker::afterClick(ControlId clicked, const Game& game, const ClickResult& result)
{
    // The kind comes from what the game reports, not from the control clicked; toldOf then checks
    // that the two agree.
    lastEvent_ = classify(result.outcome);
    Verdict verdict;
    verdict.require(toldOf(clicked, result.outcome), "outcome", [&] {
        return "a click on " + std::string(nameOf(clicked)) + " was told as what another control does";
    });
    checkForms(game, verdict);
    if (!verdict.failed())
        checkEvent(lastEvent_, clicked, before_, game, result, memory_, verdict);
    if (!verdict.failed()) {
        // Memory is updated before the always-rules so that they judge the board with this click
        // taken into account.
        remember(lastEvent_, clicked, game);
        checkAlways(game, memory_, verdict);
    }
    // The snapshot moves on even after a failure, so the next click is judged against this board.
    before_.board = game.board();
    before_.state = game.state();
    return verdict.take();
}

void InvariantChecker::remember(Event event, ControlId clicked, const Game& game)
{
    const Board& board = game.board();
    switch (event) {
    case Event::Throw: {
        memory_.thrownThisGame = true;
        memory_.scoringAllowed = true;
        // An upper category scored while its cell was still empty shows its value, 0, from the next throw on.
        const int player = game.state().currentPlayer;
        for (int k = 1; k <= upperCount; ++k) {
            auto& scored = memory_.scored[player][k];
            // This matches scoreCell, which saves an empty scored upper cell as "0".
            if (scored && scored->empty() && board.text(upperCell(player, k)) == "0")
                *scored = "0";
        }
        break;
    }
    case Event::Hold:
        // A die that shows a value after the click was brought back, which allows scoring; an
        // empty one was released.
        memory_.scoringAllowed = !board.text(clicked).empty();
        break;
    case Event::EndOfTurn: {
        // toldOf has passed before this runs, so an end of turn came from a sheet cell and the
        // position exists.
        const SheetPosition cell = *sheetPositionOf(clicked);
        memory_.scored[cell.player][cell.sheetRow] = std::string(board.text(clicked));
        memory_.scoringAllowed = false;
        memory_.turnEndedThisGame = true;
        memory_.turnEndedEver = true;
        break;
    }
    case Event::NewGame:
        // A new game forgets the per-game memory; turnEndedEver and highestTotal last since
        // start-up.
        memory_.scored = {};
        memory_.thrownThisGame = false;
        memory_.turnEndedThisGame = false;
        memory_.scoringAllowed = false;
        memory_.newGameSeen = true;
        break;
    case Event::Ignored:
    case Event::PlayerCount:
    case Event::Quit:
        break;
    }
    // Every player slot's grand total is read after every remembered click, so highestTotal tracks
    // the largest shown.
    for (int p = 1; p <= playerMax; ++p)
        memory_.highestTotal = std::max(memory_.highestTotal, valueOf(board.text(grandTotalCell(p))));
}

}  // namespace dolmix::check
