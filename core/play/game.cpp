/*
 * Runs the game's clicks: a name is looked up as a control, and the control's place in the design
 * picks the one operation it runs. Each click starts from an empty change set and an Ignored
 * outcome, so the returned result covers that click alone. The constructor runs the start-up step,
 * which chooses one player unless a count is already set. A new game resets the used flags, saved
 * upper values, cell texts and colours and the dice, and goes back to one player.
 */
#include "play/game.h"

namespace dolmix {

Game::Game(RandomSource& random)
    : random_(random)
{
    startUp();
}

void Game::startUp()
{
    // The clock-seeded source was seeded when it was made; nothing else seeds it.
    if (state_.playerCount == 0) {
        state_.playerCount = 1;
        board_.setSelected(playerCountOption(1), true);
    }
    state_.currentPlayer = 1;
}

ClickResult Game::click(std::string_view name)
{
    const auto id = findControl(name);
    if (!id)
        throw UnknownControl(name);
    return click(*id);
}

ClickResult Game::click(ControlId id)
{
    // Both are reset before dispatch because an operation only adds to them; the quit flag is
    // derived from the outcome kind afterwards.
    board_.clearChanges();
    outcome_ = {};
    dispatch(id);
    return {board_.changes(), outcome_, outcome_.kind == Outcome::Quit};
}

void Game::dispatch(ControlId id)
{
    const ControlState& target = board_[id];
    // Hidden or disabled controls leave the board untouched and the outcome Ignored.
    if (!target.visible || !target.enabled)
        return;

    if (isDie(id)) {
        holdOrRelease(dieNumber(id));
    } else if (const auto cell = sheetPositionOf(id)) {
        // Total rows 7, 8 and 16 have no action, so a click on summa2 (row 16, player 2) falls
        // through as Ignored.
        if (isScoreRow(cell->sheetRow))
            scoreCell(cell->player, cell->sheetRow);
    } else if (id == control::throwButton) {
        throwDice();
    } else if (id == control::newGameButton) {
        newGame();
    } else if (id == control::quitButton) {
        quit();
    } else if (isOption(id)) {
        // Option2, index 104, gives 104 - 103 + 1 = 2 players.
        const int count = optionNumber(id);
        // The options are one radio group: the clicked one becomes the selected one.
        for (int n = 1; n <= 3; ++n)
            board_.setSelected(playerCountOption(n), n == count);
        choosePlayerCount(count);
    }
    // Captions, totals, the throw counter, the text boxes and the face pictures have no action.
}

void Game::choosePlayerCount(int count)
{
    state_.playerCount = static_cast<std::int16_t>(count);
    outcome_.kind = Outcome::PlayersChosen;
    outcome_.playerCount = count;
}

void Game::quit()
{
    outcome_.kind = Outcome::Quit;
}

void Game::newGame()
{
    board_.setEnabled(control::throwButton, true);
    for (int n = 1; n <= 3; ++n) {
        board_.setEnabled(playerCountOption(n), true);
        board_.setSelected(playerCountOption(n), n == 1);
    }
    for (int p = 1; p <= playerMax; ++p) {
        for (int k = 1; k <= upperCount; ++k) {
            state_.upperUsed[p][k] = 0;
            // Saved upper values restart as the text "0", not as empty strings.
            state_.upperSaved[p][k] = "0";
        }
        for (int j = 1; j <= lowerCount; ++j)
            state_.lowerUsed[p][j] = 0;
    }
    state_.turnScored = 0;
    state_.diceThrown = 0;
    kuutosiksi(board_);

    for (int p = 1; p <= playerMax; ++p)
        for (int k = 1; k <= upperCount; ++k)
            board_.clearText(upperCell(p, k));
    for (int p = 1; p <= playerMax; ++p)
        board_.clearText(upperTotalCell(p));
    for (int p = 1; p <= playerMax; ++p)
        board_.clearText(bonusCell(p));
    for (int p = 1; p <= playerMax; ++p) {
        for (int j = 1; j <= lowerCount; ++j)
            board_.clearText(lowerCell(p, j));
        board_.clearText(grandTotalCell(p));
    }
    for (int die = 1; die <= diceCount; ++die)
        board_.clearText(dieLabel(die));
    board_.clearText(control::throwCounter);

    for (int p = 1; p <= playerMax; ++p)
        for (int k = 1; k <= upperCount; ++k) {
            board_.setBack(upperCell(p, k), colours::open);
            board_.setFore(upperCell(p, k), colours::suggestion);
        }
    for (int p = 1; p <= playerMax; ++p)
        for (int j = 1; j <= lowerCount; ++j) {
            board_.setBack(lowerCell(p, j), colours::open);
            board_.setFore(lowerCell(p, j), colours::suggestion);
        }

    for (int die = 1; die <= diceCount; ++die) {
        state_.diceText[die].clear();
        state_.diceSorted[die] = 0;
    }
    // The count returns to one, in line with the first option being selected above, whatever was
    // chosen before.
    state_.playerCount = 1;
    state_.currentPlayer = 1;
    outcome_.kind = Outcome::NewGame;
    outcome_.nextPlayer = state_.currentPlayer;
}

}  // namespace dolmix
