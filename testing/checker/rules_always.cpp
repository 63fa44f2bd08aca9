// The promises that hold whenever the game waits for a click.
#include "testing/checker/rules.h"
#include "play/scoring.h"
#include "testing/checker/sheet.h"

#include <algorithm>

namespace dolmix::check {

namespace {

using Property = ShownValue::Property;

// Counts the rows in which memory recorded a score text for the player during this game; when it
// equals categoryCount, that player's sheet is full.
int scoredCount(const Memory& memory, int player)
{
    return static_cast<int>(std::count_if(memory.scored[player].begin(), memory.scored[player].end(),
                                          [](const auto& text) { return text.has_value(); }));
}

// The values a score cell can ever show, by sheet row.
bool isPossibleScore(int sheetRow, int value)
{
    // Upper rows are numbered by their face, so the row number divides the value and five dice cap
    // it: row 3 accepts 0, 3, 6, 9, 12 and 15.
    if (isUpperRow(sheetRow))
        return value % sheetRow == 0 && value <= 5 * sheetRow;
    // In the lower rows, the kinds score the sum of all five dice (5 to 30), or 0 when the pattern
    // is missing. Fixed-value patterns score their value or 0. Chance is always a five-dice sum,
    // so it is never 0.
    switch (lowerCategoryOf(sheetRow)) {
    case 1:  // three of a kind
    case 2:  // four of a kind
        return value == 0 || (value >= 5 && value <= 30);
    case 3:
        return value == 0 || value == 25;
    case 4:
        return value == 0 || value == 30;
    case 5:
        return value == 0 || value == 40;
    case 6:
        return value == 0 || value == 50;
    default:  // chance: the sum of five dice
        return value >= 5 && value <= 30;
    }
}

// Checks the scalar fields that the later loops use as bounds; the per-cell loops run only when
// nothing has failed so far, so a bad playerCount is reported once rather than through every cell.
void checkPlayers(const GameState& state, Verdict& verdict)
{
    const int count = state.playerCount;
    verdict.require(count >= 1 && count <= playerMax, "player-count",
                    [&] { return "playerCount is " + std::to_string(count) + "; it is 1 to 3"; });
    verdict.require(state.currentPlayer >= 1 && state.currentPlayer <= count, "current-player", [&] {
        return "currentPlayer is " + std::to_string(state.currentPlayer) + " with " + std::to_string(count) +
               " players; it is 1 to playerCount";
    });
    // Between clicks turnScored is always 0, whatever the last click was.
    verdict.require(state.turnScored == 0, "turn-scored",
                    [] { return std::string("turnScored is 1 while the game waits for a click"); });
    verdict.require(state.diceThrown == 0 || state.diceThrown == 1, "flag-values",
                    [&] { return "diceThrown is " + std::to_string(state.diceThrown) + "; a flag is 0 or 1"; });
    // There is at most one used flag per category for each of three players.
    verdict.require(state.usedCount >= 0 && state.usedCount <= 3 * categoryCount, "value-range",
                    [&] { return "usedCount is " + std::to_string(state.usedCount) + "; it is 0 to 39"; });
    if (verdict.failed())
        return;
    // All playerMax players are walked, not just the participants, so a flag left set for an
    // absent player is caught.
    for (int p = 1; p <= playerMax; ++p)
        for (int r = 1; r <= sheetRows; ++r) {
            if (!isScoreRow(r))
                continue;
            const int flag = usedFlag(state, p, r);
            verdict.require(flag == 0 || flag == 1, "flag-values", [&] {
                return "the used flag of " + nameString(sheetCell(r, p)) + " is " + std::to_string(flag);
            });
            verdict.require(p <= count || flag == 0, "absent-player", [&] {
                return nameString(sheetCell(r, p)) + " is marked used although only " + std::to_string(count) +
                       " players take part";
            });
        }
}

// The used flag mirrors memory exactly: 1 for a cell scored in this game, 0 for every other score
// cell, including those of absent players.
void checkUsedFlags(const GameState& state, const Memory& memory, Verdict& verdict)
{
    for (int p = 1; p <= playerMax; ++p)
        for (int r = 1; r <= sheetRows; ++r) {
            if (!isScoreRow(r))
                continue;
            const bool scored = memory.scored[p][r].has_value();
            verdict.require((usedFlag(state, p, r) == 1) == scored, "used-flags", [&] {
                return "the used flag of " + nameString(sheetCell(r, p)) + " is " +
                       std::to_string(usedFlag(state, p, r)) + ", but the cell was " +
                       (scored ? "scored" : "not scored") + " in this game";
            });
        }
}

void checkControls(const Board& board, const GameState& state, const Memory& memory, Verdict& verdict)
{
    // The three player-count options stay enabled until the game's first throw, and exactly one,
    // the one matching playerCount, is selected.
    for (int n = 1; n <= 3; ++n) {
        const ControlId choice = playerCountOption(n);
        verdict.requireShown(
            board[choice].enabled == !memory.thrownThisGame, "options", board, choice, Property::Enabled, [&] {
                return nameString(choice) + (memory.thrownThisGame ? " is enabled after" : " is disabled before") +
                       " the first throw of the game; the options are enabled exactly until it";
            });
        verdict.requireShown(board[choice].selected == (n == state.playerCount), "options", board, choice,
                             Property::Selected, [&] {
                                 return nameString(choice) + (board[choice].selected ? " is" : " is not") +
                                        " selected while playerCount is " + std::to_string(state.playerCount);
                             });
    }
    // The sheet counts as complete only when every participating player has filled every category;
    // checkPlayers has already ensured there is at least one player.
    bool complete = true;
    for (int p = 1; p <= state.playerCount; ++p)
        complete = complete && scoredCount(memory, p) == categoryCount;
    verdict.requireShown(
        board[control::throwButton].enabled == !complete, "throw-button", board, control::throwButton, Property::Enabled,
        [&] {
            return std::string("Command1 is ") + (complete ? "enabled" : "disabled") +
                   "; it is disabled exactly when every participating player has scored all " + std::to_string(categoryCount) + " categories";
        });
    // diceThrown tracks what memory calls scoringAllowed, so a scoring click is possible exactly
    // after a throw or a die brought back.
    verdict.require((state.diceThrown == 1) == memory.scoringAllowed, "scoring-allowed", [&] {
        return "diceThrown is " + std::to_string(state.diceThrown) +
               (memory.scoringAllowed ? " after a throw or a die brought back"
                                      : " after a release, an end of turn or New game") +
               "; scoring is allowed exactly after a throw or a die brought back";
    });
}

// Once a cell is scored, memory holds its text; the board must keep showing that same text, in
// black, for the rest of the game.
void checkScoredCells(const Board& board, const Memory& memory, Verdict& verdict)
{
    for (int p = 1; p <= playerMax; ++p)
        for (int r = 1; r <= sheetRows; ++r) {
            const auto& scored = memory.scored[p][r];
            if (!scored)
                continue;
            const ControlId cell = sheetCell(r, p);
            verdict.requireText(board.text(cell) == *scored, "scored-text", board, cell, [&] {
                return nameString(cell) + " was scored with " + quoted(*scored) + " and now shows " +
                       quoted(board.text(cell)) + "; a score never changes until New game";
            });
            verdict.requireShown(board[cell].fore == colours::scored, "colours", board, cell, Property::Fore, [&] {
                return "scored cell " + nameString(cell) + " has text colour " + colourText(board[cell].fore) +
                       "; a scored cell's text is black";
            });
        }
}

// Checks every non-empty sheet cell against what its row can hold, then the stored values: best
// score, saved upper scores, sorted dice and per-player suggestions.
void checkValueRanges(const Board& board, const GameState& state, Verdict& verdict)
{
    for (int p = 1; p <= playerMax; ++p)
        for (int r = 1; r <= sheetRows; ++r) {
            const ControlId cell = sheetCell(r, p);
            const std::string_view text = board.text(cell);
            if (text.empty())
                continue;
            const int value = valueOf(text);
            bool possible = true;
            // 105 is five dice on each upper face, 5 × (1+2+3+4+5+6); the grand-total cap of 375
            // is the same bound that bestScore is held to below.
            if (r == row::upperTotal)
                possible = value <= 105;
            else if (r == row::bonus)
                possible = value == 0 || value == bonusPoints;
            else if (r == row::grandTotal)
                possible = value <= 375;
            else
                possible = isPossibleScore(r, value);
            verdict.requireText(possible, "value-range", board, cell, [&] {
                return nameString(cell) + " shows " + quoted(text) + ", a value its row can never hold";
            });
        }
    verdict.require(state.bestScore >= 0 && state.bestScore <= 375, "value-range",
                    [&] { return "bestScore is " + std::to_string(state.bestScore) + "; it is 0 to 375"; });
    // upperSaved is indexed by upper category, which doubles as the sheet row passed to
    // isPossibleScore. Saved text for category 4 must therefore be empty or a multiple of 4 up to
    // 20.
    for (int p = 1; p <= playerMax; ++p)
        for (int k = 1; k <= upperCount; ++k) {
            const std::string& saved = state.upperSaved[p][k];
            verdict.require(saved.empty() || isPossibleScore(k, valueOf(saved)), "value-range",
                            [&] { return "upperSaved of " + nameString(upperCell(p, k)) + " is " + quoted(saved); });
        }
    // The sorted dice may start with zeros and never decrease. Because previous starts at 0, the
    // sequence 0, 0, 2, 5, 6 passes, while 3, 2 fails at the second die.
    int previous = 0;
    for (int i = 1; i <= diceCount; ++i) {
        const int value = state.diceSorted[i];
        verdict.require(value >= previous && value <= faceCount, "value-range", [&] {
            return "diceSorted[" + std::to_string(i) + "] is " + std::to_string(value) +
                   "; the sorted dice are 0 to 6, ascending";
        });
        previous = value;
    }
    // A suggestion of 0 means none; otherwise the kinds hold a five-dice sum and the fixed
    // patterns their one value.
    const auto either = [](int value, int other) { return value == 0 || value == other; };
    const auto sumOfFive = [](int value) { return value == 0 || (value >= 5 && value <= 30); };
    for (int p = 1; p <= playerMax; ++p) {
        const bool fits = sumOfFive(state.threeKindScore[p]) && sumOfFive(state.fourKindScore[p]) &&
                          either(state.fullHouseScore[p], 25) && either(state.shortStraightScore[p], 30) &&
                          either(state.longStraightScore[p], 40) && either(state.fiveKindScore[p], 50);
        verdict.require(fits, "value-range",
                        [&] { return "a suggestion of player " + std::to_string(p) + " is outside its values"; });
    }
}

void checkTotals(const Board& board, const GameState& state, const Memory& memory, Verdict& verdict)
{
    // Totals are recomputed from the remembered score texts rather than read from the board, so a
    // wrong sum on the board cannot confirm itself.
    for (int p = 1; p <= playerMax; ++p) {
        int upper = 0;
        int lower = 0;
        for (int r = 1; r <= sheetRows; ++r)
            if (const auto& scored = memory.scored[p][r])
                (isUpperRow(r) ? upper : lower) += valueOf(*scored);
        const bool hadTurn = scoredCount(memory, p) > 0;
        const int bonus = bonusFor(upper);
        const std::string player = "player " + std::to_string(p);

        // Upper total and bonus stay empty until the player has scored at least once in this game.
        // After that both always show, the bonus as whatever bonusFor gives for the upper sum.
        const std::string upperText = hadTurn ? numberString(upper) : "";
        verdict.requireText(board.text(upperTotalCell(p)) == upperText, "totals", board, upperTotalCell(p), [&] {
            return nameString(upperTotalCell(p)) + " shows " + quoted(board.text(upperTotalCell(p))) + "; " + player +
                   (hadTurn ? "'s scored upper cells add up to " + upperText : " has not ended a turn in this game");
        });
        const std::string bonusText = hadTurn ? numberString(bonus) : "";
        verdict.requireText(board.text(bonusCell(p)) == bonusText, "totals", board, bonusCell(p), [&] {
            return nameString(bonusCell(p)) + " shows " + quoted(board.text(bonusCell(p))) + "; with " + player +
                   "'s upper total " + std::to_string(upper) + " it shows " + quoted(bonusText);
        });
        // The grand total appears for every participant at the first end of turn in the game. A
        // player who has not scored yet then shows upper plus bonus plus lower of an empty sheet.
        const bool shown = memory.turnEndedThisGame && p <= state.playerCount;
        const std::string grandText = shown ? numberString(upper + bonus + lower) : "";
        verdict.requireText(board.text(grandTotalCell(p)) == grandText, "totals", board, grandTotalCell(p), [&] {
            return nameString(grandTotalCell(p)) + " shows " + quoted(board.text(grandTotalCell(p))) + "; " +
                   (shown ? player + "'s scores and bonus add up to " + grandText
                          : std::string(
                                "it stays empty for a player who takes no part, and until the first end of turn"));
        });
    }
}

// bestScore bounds every grand total on the board and equals the highest total memory has seen
// since start-up, so it carries across New game. Text1 stays empty until some turn has ended since
// start-up.
void checkBestScore(const Board& board, const GameState& state, const Memory& memory, Verdict& verdict)
{
    for (int p = 1; p <= playerMax; ++p) {
        const ControlId total = grandTotalCell(p);
        verdict.requireText(state.bestScore >= valueOf(board.text(total)), "best-score", board, total, [&] {
            return "bestScore " + std::to_string(state.bestScore) + " is below the grand total " +
                   quoted(board.text(total)) + " of " + nameString(total);
        });
    }
    verdict.require(state.bestScore == memory.highestTotal, "best-score", [&] {
        return "bestScore is " + std::to_string(state.bestScore) +
               ", but the highest grand total shown since start-up is " + std::to_string(memory.highestTotal);
    });
    const std::string expected = memory.turnEndedEver ? numberString(state.bestScore) : "";
    verdict.requireText(board.text(control::bestScoreBox) == expected, "best-score", board, control::bestScoreBox, [&] {
        return "Text1 shows " + quoted(board.text(control::bestScoreBox)) + "; it shows " + quoted(expected) +
               (memory.turnEndedEver ? ", the best score" : ", since no turn has ended yet");
    });
}

void checkFaces(const Board& board, const Memory& memory, Verdict& verdict)
{
    // After the game's first throw, each die shows exactly the face picture for its value. Before
    // it, the label is empty and the six picture is visible; the other faces go unchecked.
    for (int die = 1; die <= diceCount; ++die) {
        if (memory.thrownThisGame) {
            const int value = dieValue(board, die);
            for (int face = 1; face <= faceCount; ++face) {
                const ControlId picture = facePicture(die, face);
                const bool holds = verdict.requireShown(
                    board[picture].visible == (face == value), "faces", board, picture, Property::Visible, [&] {
                        return nameString(picture) + (board[picture].visible ? " is" : " is not") + " visible while " +
                               nameString(dieLabel(die)) + " shows " + quoted(board.text(dieLabel(die))) +
                               "; once the game is thrown a die shows exactly its own face";
                    });
                // On the first mismatch, the die's text is added to the shown evidence and the
                // whole check stops, so one broken die yields one finding instead of one per face
                // and die.
                if (!holds) {
                    verdict.show(board, dieLabel(die), Property::Text);
                    return;
                }
            }
        } else {
            verdict.requireText(board.text(dieLabel(die)).empty(), "faces", board, dieLabel(die), [&] {
                return nameString(dieLabel(die)) + " holds a value before the first throw of the game";
            });
            const ControlId six = facePicture(die, faceCount);
            verdict.requireShown(board[six].visible, "faces", board, six, Property::Visible, [&] {
                return nameString(six) + " is hidden before the first throw of the game; every die shows six then";
            });
        }
    }
    if (!memory.thrownThisGame)
        verdict.requireText(board.text(control::throwCounter).empty(), "faces", board, control::throwCounter,
                            [] { return std::string("Label6 counts a throw before the first throw of the game"); });
}

void checkSheetColours(const Board& board, const GameState& state, const Memory& memory, Verdict& verdict)
{
    // Colours are checked only once this game has had an end of turn or some New game has been
    // seen.
    if (!memory.turnEndedThisGame && !memory.newGameSeen)
        return;  // until then the cells wear the window's design colours
    for (int p = 1; p <= playerMax; ++p)
        for (int r = 1; r <= sheetRows; ++r) {
            if (!isScoreRow(r))
                continue;
            const ControlId cell = sheetCell(r, p);
            const bool scored = memory.scored[p][r].has_value();
            Colour expected = colours::open;
            // After an end of turn in this game, other players' cells take the other-player colour
            // whether scored or not. The current player's cells, and everyone's before that first
            // end of turn, are button face when scored and open otherwise.
            if (memory.turnEndedThisGame && p != state.currentPlayer)
                expected = colours::otherPlayer;
            else if (scored)
                expected = colours::buttonFace;
            verdict.requireShown(board[cell].back == expected, "colours", board, cell, Property::Back, [&] {
                return nameString(cell) + " has background " + colourText(board[cell].back) + "; " +
                       (scored ? "scored" : "open") + " and player " + std::to_string(state.currentPlayer) +
                       " in turn, it is " + colourText(expected);
            });
            // Open cells' text colour is checked only after a New game has been seen; after
            // start-up alone it stays unchecked, even once a turn has ended.
            if (!scored && memory.newGameSeen)
                verdict.requireShown(board[cell].fore == colours::suggestion, "colours", board, cell, Property::Fore,
                                     [&] {
                                         return "open cell " + nameString(cell) + " has text colour " +
                                                colourText(board[cell].fore) + "; open cells write in suggestion green";
                                     });
        }
}

}  // namespace

// Checks forms before values. A die label or saved die text is empty or one digit from 1 to 6, the
// counter is empty or 1 to 3, and every sheet cell, Text1 and saved upper score is number text.
void checkForms(const Game& game, Verdict& verdict)
{
    const Board& board = game.board();
    for (int die = 1; die <= diceCount; ++die) {
        const std::string_view text = board.text(dieLabel(die));
        verdict.requireText(
            text.empty() || (text.size() == 1 && text[0] >= '1' && text[0] <= '6'), "die-text", board, dieLabel(die),
            [&] { return nameString(dieLabel(die)) + " shows " + quoted(text) + "; a die is empty or 1 to 6"; });
    }
    const std::string_view counter = board.text(control::throwCounter);
    verdict.requireText(counter.empty() || counter == "1" || counter == "2" || counter == "3", "counter-text", board,
                        control::throwCounter,
                        [&] { return "Label6 shows " + quoted(counter) + "; the throw counter is empty or 1 to 3"; });
    for (int p = 1; p <= playerMax; ++p)
        for (int r = 1; r <= sheetRows; ++r) {
            const ControlId cell = sheetCell(r, p);
            // Every sheet row is covered here, totals included, because the range checks parse
            // these texts with valueOf.
            verdict.requireText(isNumberText(board.text(cell)), "number-text", board, cell, [&] {
                return nameString(cell) + " shows " + quoted(board.text(cell)) +
                       "; a cell is empty or a number in digits, without sign or leading zero";
            });
        }
    verdict.requireText(isNumberText(board.text(control::bestScoreBox)), "number-text", board, control::bestScoreBox,
                        [&] { return "Text1 shows " + quoted(board.text(control::bestScoreBox)) + "; it holds a number"; });

    const GameState& state = game.state();
    for (int die = 1; die <= diceCount; ++die) {
        const std::string& text = state.diceText[die];
        verdict.require(text.empty() || (text.size() == 1 && text[0] >= '1' && text[0] <= '6'), "state-text",
                        [&] { return "diceText[" + std::to_string(die) + "] is " + quoted(text); });
    }
    for (int p = 1; p <= playerMax; ++p)
        for (int k = 1; k <= upperCount; ++k)
            verdict.require(isNumberText(state.upperSaved[p][k]), "state-text", [&] {
                return "upperSaved of " + nameString(upperCell(p, k)) + " is " + quoted(state.upperSaved[p][k]);
            });
}

// Runs checkPlayers first and stops if anything has failed by then; otherwise every remaining
// check runs, each adding its own findings to the same verdict.
void checkAlways(const Game& game, const Memory& memory, Verdict& verdict)
{
    const Board& board = game.board();
    const GameState& state = game.state();
    checkPlayers(state, verdict);
    if (verdict.failed())
        return;  // the loops below rely on a sound player count
    checkUsedFlags(state, memory, verdict);
    checkControls(board, state, memory, verdict);
    checkScoredCells(board, memory, verdict);
    checkValueRanges(board, state, verdict);
    checkTotals(board, state, memory, verdict);
    checkBestScore(board, state, memory, verdict);
    checkFaces(board, memory, verdict);
    checkSheetColours(board, state, memory, verdict);
}

}  // namespace dolmix::check
