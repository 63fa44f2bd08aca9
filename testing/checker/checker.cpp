#include "testing/checker/checker.h"

#include "testing/checker/rules.h"
#include "testing/checker/sheet.h"

#include <algorithm>

namespace dolmix::check {

std::optional<Finding> InvariantChecker::start(const Game& game)
{
    memory_ = Memory{};
    Verdict verdict;
    checkForms(game, verdict);
    const GameState& state = game.state();
    verdict.require(state.playerCount == 1 && state.currentPlayer == 1, "start-up", [&] {
        return "start-up leaves " + std::to_string(state.playerCount) + " players with player " +
               std::to_string(state.currentPlayer) + " in turn; it promises one player, player 1 in turn";
    });
    verdict.require(state.bestScore == 0, "start-up", [] { return std::string("start-up begins with a best score"); });
    if (!verdict.failed())
        checkAlways(game, memory_, verdict);
    before_ = {game.board(), game.state()};
    return verdict.take();
}

Event InvariantChecker::classify(ControlId clicked) const
{
    const ControlState& target = before_.board[clicked];
    if (!target.visible || !target.enabled)
        return Event::Ignored;
    const int index = clicked.index;
    if (index >= layout::firstDie && index < layout::firstDie + diceCount) {
        // Nothing to hold before the first throw of a game, and nothing to throw again after the third.
        const bool allowed = memory_.thrownThisGame && before_.board.text(control::throwCounter) != "3";
        return allowed ? Event::Hold : Event::Ignored;
    }
    if (const auto cell = sheetPositionOf(clicked)) {
        const bool accepted = isScoreRow(cell->sheetRow) && !memory_.scored[cell->player][cell->sheetRow] &&
                              cell->player == before_.state.currentPlayer && memory_.scoringAllowed;
        return accepted ? Event::EndOfTurn : Event::Ignored;
    }
    if (clicked == control::throwButton)
        return Event::Throw;
    if (clicked == control::newGameButton)
        return Event::NewGame;
    if (clicked == control::quitButton)
        return Event::Quit;
    if (index >= layout::firstOption && index < layout::firstOption + 3)
        return Event::PlayerCount;
    return Event::Ignored;
}

std::optional<Finding> InvariantChecker::afterClick(ControlId clicked, const Game& game, const ClickResult& result)
{
    lastEvent_ = classify(clicked);
    Verdict verdict;
    checkForms(game, verdict);
    if (!verdict.failed())
        checkEvent(lastEvent_, clicked, before_, game, result, memory_, verdict);
    if (!verdict.failed()) {
        remember(lastEvent_, clicked, game);
        checkAlways(game, memory_, verdict);
    }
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
            if (scored && scored->empty() && board.text(upperCell(player, k)) == "0")
                *scored = "0";
        }
        break;
    }
    case Event::Hold:
        memory_.scoringAllowed = !board.text(clicked).empty();
        break;
    case Event::EndOfTurn: {
        const SheetPosition cell = *sheetPositionOf(clicked);
        memory_.scored[cell.player][cell.sheetRow] = std::string(board.text(clicked));
        memory_.scoringAllowed = false;
        memory_.turnEndedThisGame = true;
        memory_.turnEndedEver = true;
        break;
    }
    case Event::NewGame:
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
    for (int p = 1; p <= playerMax; ++p)
        memory_.highestTotal = std::max(memory_.highestTotal, valueOf(board.text(grandTotalCell(p))));
}

}  // namespace dolmix::check
