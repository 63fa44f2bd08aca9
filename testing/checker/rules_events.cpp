// What each kind of click must change, and what it must leave as it was.
#include "testing/checker/rules.h"
#include "play/scoring.h"
#include "testing/checker/sheet.h"

#include <functional>

namespace dolmix::check {

namespace {

using Property = ShownValue::Property;
using MayChange = std::function<bool(ControlId)>;

// The dice, their face pictures and the throw counter: what a throw or a release may touch.
bool isDieOrFace(ControlId id) { return isDie(id) || id == control::throwCounter || isFacePicture(id); }

// The first property in which the control differs, as a property and its two values.
std::optional<std::string> difference(const ControlState& a, const ControlState& b, Property& which)
{
    // Properties are compared in a fixed order (text, text colour, background, visible, enabled,
    // selected), and only the first mismatch is returned. A control whose text and colour both
    // changed is reported for its text alone. `which` is written only when a difference is found,
    // so callers must preset it.
    if (a.text != b.text) {
        which = Property::Text;
        return "text " + quoted(a.text) + " -> " + quoted(b.text);
    }
    if (a.fore != b.fore) {
        which = Property::Fore;
        return "text colour " + colourText(a.fore) + " -> " + colourText(b.fore);
    }
    if (a.back != b.back) {
        which = Property::Back;
        return "background " + colourText(a.back) + " -> " + colourText(b.back);
    }
    const auto flag = [](bool value) { return value ? std::string("1") : std::string("0"); };
    if (a.visible != b.visible) {
        which = Property::Visible;
        return "visible " + flag(a.visible) + " -> " + flag(b.visible);
    }
    if (a.enabled != b.enabled) {
        which = Property::Enabled;
        return "enabled " + flag(a.enabled) + " -> " + flag(b.enabled);
    }
    if (a.selected != b.selected) {
        which = Property::Selected;
        return "selected " + flag(a.selected) + " -> " + flag(b.selected);
    }
    return std::nullopt;
}

// Every control that `mayChange` does not name is as it was before the click.
void requireBoardKept(const Board& before, const Board& board, const MayChange& mayChange, std::string_view rule,
                      const std::string& what, Verdict& verdict)
{
    // Walks every control in allControls but stops as soon as the verdict has failed. Each call
    // therefore adds at most one board failure, and it checks nothing if an earlier check already
    // failed.
    for (const ControlId id : allControls) {
        if (verdict.failed())
            break;
        // checkIgnored and checkQuit pass an empty std::function, meaning no control is exempt.
        // Testing it before the call avoids invoking an empty std::function, which would throw
        // std::bad_function_call.
        if (mayChange && mayChange(id))
            continue;
        // The preset value matters only to satisfy the out-parameter; it is used only when
        // difference returns a change, and then difference has overwritten it.
        Property which = Property::Text;
        if (const auto change = difference(before[id], board[id], which))
            verdict.requireShown(false, rule, board, id, which,
                                 [&] { return what + " changed " + nameString(id) + ": " + *change; });
    }
}

// The name of the first game variable in which a and b differ.
std::string stateDifference(const GameState& a, const GameState& b)
{
    // Fields are compared in a fixed order and the first differing one is named; upper and lower
    // used flags share one name. If none of the listed fields differ, the rest is reported as "a
    // suggestion array" without being compared.
    if (a.playerCount != b.playerCount)
        return "playerCount";
    if (a.currentPlayer != b.currentPlayer)
        return "currentPlayer";
    if (a.turnScored != b.turnScored)
        return "turnScored";
    if (a.diceThrown != b.diceThrown)
        return "diceThrown";
    if (a.bestScore != b.bestScore)
        return "bestScore";
    if (a.usedCount != b.usedCount)
        return "usedCount";
    if (a.upperUsed != b.upperUsed || a.lowerUsed != b.lowerUsed)
        return "a used flag";
    if (a.upperSaved != b.upperSaved)
        return "upperSaved";
    if (a.diceText != b.diceText)
        return "diceText";
    if (a.diceSorted != b.diceSorted)
        return "diceSorted";
    return "a suggestion array";
}

// Compares the whole GameState with ==. Callers copy the before state into `expected` and
// overwrite only the fields the event may change, so every other field must come out exactly as it
// was.
void requireStateKept(const GameState& expected, const GameState& state, std::string_view rule, const std::string& what,
                      Verdict& verdict)
{
    verdict.require(expected == state, rule, [&] { return what + " changed " + stateDifference(expected, state); });
}

std::string clickOn(ControlId clicked) { return "a click on " + nameString(clicked); }

void checkIgnored(ControlId clicked, const Snapshot& before, const Game& game, const ClickResult& result,
                  Verdict& verdict)
{
    // An ignored click must leave every control and every game variable untouched and must not ask
    // to quit; all three checks report under the rule "ignored-click".
    const std::string what = clickOn(clicked) + ", which the game must ignore now,";
    requireBoardKept(before.board, game.board(), {}, "ignored-click", what, verdict);
    requireStateKept(before.state, game.state(), "ignored-click", what, verdict);
    verdict.require(!result.quit, "ignored-click", [&] { return what + " asked to quit"; });
}

void checkQuit(const Snapshot& before, const Game& game, const ClickResult& result, Verdict& verdict)
{
    // The quit click is the one event that must set result.quit, yet it too must leave board and
    // state as they were.
    verdict.require(result.quit, "quit", [] { return std::string("Command3 did not ask to quit"); });
    requireBoardKept(before.board, game.board(), {}, "quit", "Command3", verdict);
    requireStateKept(before.state, game.state(), "quit", "Command3", verdict);
}

void checkPlayerCount(ControlId clicked, const Snapshot& before, const Game& game, Verdict& verdict)
{
    // The option's offset from layout::firstOption plus one is the count it picks: the control at
    // index firstOption + 2 must leave playerCount at 3.
    const int chosen = clicked.index - layout::firstOption + 1;
    verdict.require(game.state().playerCount == chosen, "player-count", [&] {
        return nameString(clicked) + " left playerCount at " + std::to_string(game.state().playerCount);
    });
    // Copying the observed count into `expected` leaves playerCount as the only state field
    // allowed to move, so a wrong count is reported once, by the check above, and not again here.
    GameState expected = before.state;
    expected.playerCount = game.state().playerCount;
    requireStateKept(expected, game.state(), "player-count", clickOn(clicked), verdict);
    // Only the choice of the radio group may move; no cell, colour or other flag.
    const Board& board = game.board();
    // For each of the three options, the before state is copied with only its new selected flag
    // taken over; any other change, such as text, colour, visible or enabled, then fails. The
    // report names Property::Enabled.
    for (int n = 1; n <= 3 && !verdict.failed(); ++n) {
        ControlState kept = before.board[playerCountOption(n)];
        kept.selected = board[playerCountOption(n)].selected;
        verdict.requireShown(kept == board[playerCountOption(n)], "player-count", board, playerCountOption(n), Property::Enabled, [&] {
            return clickOn(clicked) + " changed more of " + nameString(playerCountOption(n)) + " than its choice";
        });
    }
    // Every control that is not an option must be unchanged; the options themselves were covered
    // by the loop above.
    requireBoardKept(before.board, board, isOption, "player-count", clickOn(clicked), verdict);
}

void checkHold(ControlId clicked, const Snapshot& before, const Game& game, Verdict& verdict)
{
    // Dice labels are numbered from layout::firstDie, so the die number is 1-based.
    const int die = clicked.index - layout::firstDie + 1;
    const Board& board = game.board();
    const std::string_view was = before.board.text(clicked);
    const std::string_view now = board.text(clicked);
    // A die that showed a value is being released and must become empty. An empty die is being
    // brought back and must show again its last thrown value from diceText; an empty diceText
    // fails, because the new text must not be empty.
    if (!was.empty()) {
        verdict.requireText(now.empty(), "hold", board, clicked,
                            [&] { return "releasing " + nameString(clicked) + " left it showing " + quoted(now); });
    } else {
        const std::string& last = before.state.diceText[die];
        verdict.requireText(!now.empty() && now == last, "hold", board, clicked, [&] {
            return "bringing back " + nameString(clicked) + " gave " + quoted(now) + "; its last throw was " +
                   quoted(last);
        });
    }
    // Exempts the clicked label and every control whose index lies between the die's first and
    // last face picture, so the range is judged by index alone.
    const MayChange ownDie = [&](ControlId id) {
        return id == clicked ||
               (id.index >= facePicture(die, 1).index && id.index <= facePicture(die, faceCount).index);
    };
    requireBoardKept(before.board, board, ownDie, "hold", clickOn(clicked), verdict);
    // Only diceThrown may change in the game state on a hold.
    GameState expected = before.state;
    expected.diceThrown = game.state().diceThrown;
    requireStateKept(expected, game.state(), "hold", clickOn(clicked), verdict);
}

void checkThrow(const Snapshot& before, const Game& game, Verdict& verdict)
{
    const Board& board = game.board();
    const GameState& state = game.state();
    // The counter's text before the throw is read with valueOf, so an empty counter counts as 0.
    const int player = before.state.currentPlayer;
    const int counted = valueOf(before.board.text(control::throwCounter));
    bool anyReleased = false;
    for (int die = 1; die <= diceCount; ++die)
        anyReleased = anyReleased || before.board.text(dieLabel(die)).empty();
    // The first throw of a turn throws all five; later ones throw the released dice, three throws at most.
    const int expectedCount = counted == 0 ? 1 : (counted < 3 && anyReleased ? counted + 1 : counted);
    // Examples of the expected count: "" becomes 1 whatever is held; "1" with a released die
    // becomes 2; "2" with all dice held stays 2; "3" stays 3.
    verdict.requireText(board.text(control::throwCounter) == numberString(expectedCount), "throw-counter", board,
                        control::throwCounter, [&] {
                            return "the throw counter went from " + quoted(before.board.text(control::throwCounter)) +
                                   " to " + quoted(board.text(control::throwCounter)) + (anyReleased ? " with" : " without") +
                                   " released dice; it counts each throw that throws a die, up to 3";
                        });
    // `showing[v]` counts the dice that show face v after the throw. Index 0 counts empty dice,
    // which the emptiness check below already fails.
    int sum = 0;
    std::array<int, faceCount + 1> showing{};
    for (int die = 1; die <= diceCount; ++die) {
        const ControlId label = dieLabel(die);
        const std::string_view was = before.board.text(label);
        verdict.requireText(!board.text(label).empty(), "throw", board, label,
                            [&] { return nameString(label) + " is empty after a throw"; });
        // Only from the second throw on (counted != 0) must a die that showed a value before keep
        // it; on the first throw every die is thrown anew.
        if (counted != 0 && !was.empty())
            verdict.requireText(board.text(label) == was, "held-dice", board, label, [&] {
                return "held " + nameString(label) + " changed from " + quoted(was) + " to " +
                       quoted(board.text(label));
            });
        // The game's diceText must mirror each die label exactly.
        verdict.require(state.diceText[die] == board.text(label), "throw", [&] {
            return "diceText[" + std::to_string(die) + "] is " + quoted(state.diceText[die]) + " while " +
                   nameString(label) + " shows " + quoted(board.text(label));
        });
        sum += dieValue(board, die);
        ++showing[static_cast<std::size_t>(dieValue(board, die))];
    }
    // The suggestion checks rely on `sum` and `showing`, which make sense only when every die
    // shows a value, so they are skipped after any failure.
    if (verdict.failed())
        return;

    // Each open cell of the player in turn now shows what the dice would score there. The upper rows
    // and chance say it plainly; the patterns are left to the scenarios.
    for (int r = 1; r <= sheetRows; ++r) {
        // Only the column of the player in turn is checked. Rows that do not score, and categories
        // this player has already used, are skipped.
        const ControlId cell = sheetCell(r, player);
        if (!isScoreRow(r) || usedFlag(state, player, r))
            continue;
        verdict.requireText(!board.text(cell).empty(), "suggestions", board, cell,
                            [&] { return "open cell " + nameString(cell) + " shows no suggestion after a throw"; });
        // -1 means that no exact value is required. An upper row's number doubles as its face:
        // with dice 3 3 5 3 1, row 3 must suggest 3 * 3 = 9 and chance must suggest 15.
        int expected = -1;
        if (isUpperRow(r))
            expected = r * showing[static_cast<std::size_t>(r)];
        else if (r == chanceRow)
            expected = sum;
        if (expected >= 0)
            verdict.requireText(board.text(cell) == numberString(expected), "suggestions", board, cell, [&] {
                return nameString(cell) + " suggests " + quoted(board.text(cell)) + " for these dice; they give " +
                       std::to_string(expected);
            });
        // Only upper-row suggestions must carry the suggestion colour; lower rows are checked for
        // text only.
        if (isUpperRow(r))
            verdict.requireShown(board[cell].fore == colours::suggestion, "colours", board, cell, Property::Fore, [&] {
                return "open cell " + nameString(cell) + " has text colour " + colourText(board[cell].fore) +
                       " after a throw; suggestions are green";
            });
    }

    // A throw touches the dice, the counter, the options and the column in turn; nothing else.
    const MayChange throwParts = [&](ControlId id) {
        // Dice, face pictures, counter and options are exempt. A sheet cell is exempt only in the
        // current player's column and on a score row.
        if (isDieOrFace(id) || isOption(id))
            return true;
        // A control that is not on the sheet has no position and is not exempt.
        const auto cell = sheetPositionOf(id);
        return cell && cell->player == player && isScoreRow(cell->sheetRow);
    };
    requireBoardKept(before.board, board, throwParts, "throw", "a throw", verdict);
    // A throw changes many state fields, so instead of requireStateKept only the player in turn,
    // the player count and the best score are held fixed.
    verdict.require(state.currentPlayer == player && state.playerCount == before.state.playerCount &&
                        state.bestScore == before.state.bestScore,
                    "throw", [] { return std::string("a throw changed the players or the best score"); });
}

// Requires the clicked control to be a sheet cell, because its position is dereferenced as is.
// `memory` records which cells were scored earlier in the game.
void checkEndOfTurn(ControlId clicked, const Snapshot& before, const Game& game, const Memory& memory, Verdict& verdict)
{
    const Board& board = game.board();
    const GameState& state = game.state();
    const SheetPosition scored = *sheetPositionOf(clicked);
    // Scoring keeps the cell's text: the suggestion shown before the click becomes the score.
    verdict.requireText(board.text(clicked) == before.board.text(clicked), "end-of-turn", board, clicked, [&] {
        return nameString(clicked) + " showed " + quoted(before.board.text(clicked)) + " and was scored as " +
               quoted(board.text(clicked)) + "; the value shown is the score";
    });
    // The turn wraps: with 3 players, player 3 passes to 3 % 3 + 1 = 1 and player 1 passes to 2;
    // with one player it always stays 1.
    const int next = before.state.currentPlayer % before.state.playerCount + 1;
    verdict.require(state.currentPlayer == next && state.playerCount == before.state.playerCount, "end-of-turn", [&] {
        return "after player " + std::to_string(before.state.currentPlayer) + "'s turn of " +
               std::to_string(before.state.playerCount) + " players, player " + std::to_string(state.currentPlayer) +
               " is in turn; it passes to player " + std::to_string(next);
    });
    for (int die = 1; die <= diceCount; ++die)
        verdict.requireText(board.text(dieLabel(die)).empty(), "end-of-turn", board, dieLabel(die),
                            [&] { return nameString(dieLabel(die)) + " keeps a value after the end of turn"; });
    verdict.requireText(board.text(control::throwCounter).empty(), "end-of-turn", board, control::throwCounter,
                        [] { return std::string("the throw counter is not reset by the end of turn"); });
    // The suggestions that were not taken go, in every column.
    for (int p = 1; p <= playerMax; ++p)
        for (int r = 1; r <= sheetRows; ++r) {
            // Checks every column up to playerMax. Each score row cell that is neither the clicked
            // cell nor recorded in memory.scored must be empty.
            const ControlId cell = sheetCell(r, p);
            if (isScoreRow(r) && cell != clicked && !memory.scored[p][r])
                verdict.requireText(board.text(cell).empty(), "end-of-turn", board, cell, [&] {
                    return "open cell " + nameString(cell) + " is not emptied by the end of turn";
                });
        }

    // The best score box and the throw button may change at the end of a turn, unlike on a throw.
    const MayChange turnParts = [](ControlId id) {
        return isDieOrFace(id) || isSheetCell(id) || id == control::throwButton || id == control::bestScoreBox;
    };
    requireBoardKept(before.board, board, turnParts, "end-of-turn", "the end of turn", verdict);
    // Only the scored category's used flag may change, plus its saved text on an upper row; lower
    // rows are mapped to their category by lowerCategoryOf. turnScored, diceText and diceSorted
    // are not taken over, so they must stay as they were even though the labels empty.
    GameState expected = before.state;
    if (isUpperRow(scored.sheetRow)) {
        expected.upperUsed[scored.player][scored.sheetRow] = state.upperUsed[scored.player][scored.sheetRow];
        expected.upperSaved[scored.player][scored.sheetRow] = state.upperSaved[scored.player][scored.sheetRow];
    } else {
        const int j = lowerCategoryOf(scored.sheetRow);
        expected.lowerUsed[scored.player][j] = state.lowerUsed[scored.player][j];
    }
    expected.currentPlayer = state.currentPlayer;
    expected.diceThrown = state.diceThrown;
    expected.bestScore = state.bestScore;
    expected.usedCount = state.usedCount;
    requireStateKept(expected, state, "end-of-turn", "the end of turn", verdict);
}

void checkNewGame(const Snapshot& before, const Game& game, Verdict& verdict)
{
    const Board& board = game.board();
    const GameState& state = game.state();
    // Covers three columns of sheetRows cells, taken by consecutive index from layout::firstCell
    // through controlAt.
    for (int i = 0; i < 3 * sheetRows; ++i) {
        const ControlId cell = controlAt(layout::firstCell + i);
        verdict.requireText(board.text(cell).empty(), "new-game", board, cell,
                            [&] { return nameString(cell) + " is not emptied by New game"; });
    }
    // New game must return to one player, with player 1 in turn.
    verdict.require(state.playerCount == 1 && state.currentPlayer == 1, "new-game", [&] {
        return "New game leaves " + std::to_string(state.playerCount) + " players with player " +
               std::to_string(state.currentPlayer) + " in turn";
    });
    // The best score must survive New game, both as a variable and as the text of its box.
    verdict.require(state.bestScore == before.state.bestScore, "best-score", [&] {
        return "New game changed bestScore from " + std::to_string(before.state.bestScore) + " to " +
               std::to_string(state.bestScore) + "; the best score survives it";
    });
    verdict.requireText(board.text(control::bestScoreBox) == before.board.text(control::bestScoreBox), "best-score", board,
                        control::bestScoreBox,
                        [] { return std::string("New game changed Text1; the best score survives it"); });
    // `reset` requires a zero turnScored and diceThrown, every diceText empty with diceSorted 0,
    // and the saved text "0" in every upper row of every player.
    bool reset = state.turnScored == 0 && state.diceThrown == 0;
    for (int die = 1; die <= diceCount; ++die)
        reset = reset && state.diceText[die].empty() && state.diceSorted[die] == 0;
    for (int p = 1; p <= playerMax; ++p)
        for (int k = 1; k <= upperCount; ++k)
            reset = reset && state.upperSaved[p][k] == "0";
    verdict.require(reset, "new-game", [] { return std::string("New game left dice or saved texts of the old game"); });
    // The best score box is not exempt, so it is also covered by the board check.
    const MayChange newGameParts = [](ControlId id) {
        return isDieOrFace(id) || isSheetCell(id) || isOption(id) || id == control::throwButton;
    };
    requireBoardKept(before.board, board, newGameParts, "new-game", "New game", verdict);
}

}  // namespace

// Entry point for each click: the snapshot taken before the click, the game after it, the click's
// result and the memory of scored cells go to the check for the event kind.
void checkEvent(Event event, ControlId clicked, const Snapshot& before, const Game& game, const ClickResult& result,
                const Memory& memory, Verdict& verdict)
{
    // Any other kind of click that asked to end the program is caught by the kind's own board
    // and state checks only if it also changed something; so it is caught here.
    verdict.require(event == Event::Quit || !result.quit, "quit",
                    [&] { return clickOn(clicked) + " asked to quit"; });
    // For Quit the check above always passes, and checkQuit requires the quit flag instead.
    switch (event) {
    case Event::Ignored:
        return checkIgnored(clicked, before, game, result, verdict);
    case Event::Quit:
        return checkQuit(before, game, result, verdict);
    case Event::PlayerCount:
        return checkPlayerCount(clicked, before, game, verdict);
    case Event::Hold:
        return checkHold(clicked, before, game, verdict);
    case Event::Throw:
        return checkThrow(before, game, verdict);
    case Event::EndOfTurn:
        return checkEndOfTurn(clicked, before, game, memory, verdict);
    case Event::NewGame:
        return checkNewGame(before, game, verdict);
    }
}

}  // namespace dolmix::check
