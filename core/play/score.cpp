/*
 * Scores a category for the player in turn and ends the turn. scoreCell sets the row's used flag,
 * fixes the cell's text and colours, then calls vuoro, which clears the dice and the suggestions
 * not taken, totals the sheet, moves the turn on and raises the best score; scored then reports
 * the click. checkGameEnd disables the throw button once the used flags add up to categoryCount
 * times the player count, and scored reads that button to tell a finished game from a turn.
 */
#include "play/game.h"
#include "play/scoring.h"

namespace dolmix {

bool isScored(const GameState& state, int player, int sheetRow) { return usedFlag(state, player, sheetRow) != 0; }

void Game::scoreCell(int player, int sheetRow)
{
    // diceThrown is set by a throw or by bringing a die back and cleared by a release or by vuoro,
    // so a player can score only after one of the first two and at most once before the turn moves
    // on.
    if (isScored(player, sheetRow) || state_.currentPlayer != player || state_.diceThrown == 0)
        return;
    // The flag is set before vuoro so that checkGameEnd already counts this category.
    usedFlag(state_, player, sheetRow) = 1;

    const ControlId cell = sheetCell(sheetRow, player);
    board_.setFore(cell, colours::scored);
    board_.setBack(cell, colours::buttonFace);
    // The cell's text is the score. An upper cell is rewritten from its saved text at every throw of
    // its player, so the saved text must become the scored one, or a category scored before any
    // throw of the turn would later take the value of an earlier throw.
    if (isUpperRow(sheetRow)) {
        const std::string_view scoredText = board_.text(cell);
        // A cell scored while empty is saved as "0", which is the text the next throw shows for
        // it.
        state_.upperSaved[player][sheetRow] = scoredText.empty() ? std::string_view("0") : scoredText;
    }
    // turnScored is what makes vuoro end the turn rather than only reset the throw flags.
    state_.turnScored = 1;
    const int value = readNumber(board_.text(cell));
    vuoro();
    scored(player, sheetRow, value);
}

void Game::scored(int player, int sheetRow, int value)
{
    outcome_.cell = {sheetRow, player};
    outcome_.value = value;
    // checkGameEnd, run inside vuoro, has already disabled the throw button if this score used the
    // last category.
    if (board_[control::throwButton].enabled) {
        outcome_.kind = Outcome::Scored;
        // vuoro has moved the turn on, so this is the player after the scorer, wrapping to player
        // 1.
        outcome_.nextPlayer = state_.currentPlayer;
        return;
    }
    outcome_.kind = Outcome::GameEnded;
    outcome_.playerCount = state_.playerCount;
    for (int p = 1; p <= state_.playerCount; ++p)
        outcome_.totals[static_cast<std::size_t>(p - 1)] = readNumber(board_.text(grandTotalCell(p)));
    outcome_.bestScore = state_.bestScore;
}

void Game::checkGameEnd()
{
    // The count is rebuilt from zero on each call over every player slot. With two players the
    // game ends when it reaches 13 * 2 = 26.
    state_.usedCount = 0;
    for (int k = 1; k <= upperCount; ++k)
        for (int p = 1; p <= playerMax; ++p)
            state_.usedCount = static_cast<std::int16_t>(state_.usedCount + state_.upperUsed[p][k]);
    for (int j = 1; j <= lowerCount; ++j)
        for (int p = 1; p <= playerMax; ++p)
            state_.usedCount = static_cast<std::int16_t>(state_.usedCount + state_.lowerUsed[p][j]);
    if (state_.usedCount == categoryCount * state_.playerCount)
        board_.setEnabled(control::throwButton, false);
}

void Game::vuoro()
{
    checkGameEnd();
    if (state_.turnScored != 0) {
        // An empty counter makes the next throw the first of a turn, which throws all five dice
        // again.
        board_.clearText(control::throwCounter);
        for (int die = 1; die <= diceCount; ++die)
            board_.clearText(dieLabel(die));
        tyhjaksi(board_);

        // The suggestions that were not taken go; scored cells keep their texts.
        for (int p = 1; p <= playerMax; ++p)
            for (int k = 1; k <= upperCount; ++k)
                if (state_.upperUsed[p][k] == 0)
                    board_.clearText(upperCell(p, k));
        for (int p = 1; p <= playerMax; ++p)
            for (int j = 1; j <= lowerCount; ++j)
                if (state_.lowerUsed[p][j] == 0)
                    board_.clearText(lowerCell(p, j));

        // The upper total is taken before the turn moves on, for the player who scored. Upper
        // cells of 3, 8, 9, 16, 20 and 12 total 68, which earns 35; 63 earns 0.
        const int scorer = state_.currentPlayer;
        int upperTotal = 0;
        for (int k = 1; k <= upperCount; ++k)
            upperTotal += readNumber(board_.text(upperCell(scorer, k)));
        board_.setNumber(upperTotalCell(scorer), upperTotal);
        board_.setNumber(bonusCell(scorer), bonusFor(readNumber(board_.text(upperTotalCell(scorer)))));

        // With three players, player 3 is followed by player 1.
        state_.currentPlayer = static_cast<std::int16_t>(state_.currentPlayer + 1);
        if (state_.currentPlayer > state_.playerCount)
            state_.currentPlayer = 1;
        colourSheetFor(state_.currentPlayer);

        // Grand totals are rewritten for all player slots and then cleared for slots beyond the
        // player count.
        for (int p = 1; p <= playerMax; ++p) {
            int total = readNumber(board_.text(upperTotalCell(p))) + readNumber(board_.text(bonusCell(p)));
            for (int j = 1; j <= lowerCount; ++j)
                total += readNumber(board_.text(lowerCell(p, j)));
            board_.setNumber(grandTotalCell(p), total);
        }
        for (int p = state_.playerCount + 1; p <= playerMax; ++p)
            board_.clearText(grandTotalCell(p));
    }
    // Both flags are cleared on every call, so scoring stays closed until the next throw or kept
    // die.
    state_.turnScored = 0;
    state_.diceThrown = 0;

    // The best score only ever rises, so it outlives a new game's cleared totals.
    for (int p = 1; p <= playerMax; ++p) {
        const int total = readNumber(board_.text(grandTotalCell(p)));
        if (total > state_.bestScore)
            state_.bestScore = static_cast<std::int16_t>(total);
    }
    board_.setNumber(control::bestScoreBox, state_.bestScore);
}

void Game::colourSheetFor(int player)
{
    // Cells of the other players get one colour; the player in turn sees scored and open cells
    // apart.
    const auto background = [&](int p, bool used) {
        if (p != player)
            return colours::otherPlayer;
        return used ? colours::buttonFace : colours::open;
    };
    for (int p = 1; p <= playerMax; ++p)
        for (int k = 1; k <= upperCount; ++k)
            board_.setBack(upperCell(p, k), background(p, state_.upperUsed[p][k] != 0));
    for (int p = 1; p <= playerMax; ++p)
        for (int j = 1; j <= lowerCount; ++j)
            board_.setBack(lowerCell(p, j), background(p, state_.lowerUsed[p][j] != 0));
}

}  // namespace dolmix
