#include "play/game.h"
#include "play/patterns.h"

#include <algorithm>
#include <cmath>

namespace dolmix {

int Game::rollDie()
{
    const double r = random_.next();
    // A source that leaves [0, 1) would make a die of 0 or 7; that is a broken source, not a throw.
    if (!(r >= 0.0 && r < 1.0))
        throw std::out_of_range("random source gave " + std::to_string(r) + ", outside [0, 1)");
    return static_cast<int>(std::floor(r * 6.0)) + 1;
}

void Game::throwDice()
{
    const int p = state_.currentPlayer;
    for (int n = 1; n <= 3; ++n)
        board_.setEnabled(playerCountOption(n), false);
    tyhjaksi(board_);

    // The first throw of a turn throws all five, also dice brought back since the last turn ended.
    if (board_.text(control::throwCounter).empty())
        for (int die = 1; die <= diceCount; ++die)
            board_.clearText(dieLabel(die));

    // Every upper cell of the player is emptied here and written again below, scored ones from
    // their saved text: that is how the row count of the new dice builds up in an open cell.
    for (int k = 1; k <= upperCount; ++k)
        board_.clearText(upperCell(p, k));

    const int throwsCounted = readNumber(board_.text(control::throwCounter));
    if (throwsCounted < 3) {
        bool thrownAny = false;
        for (int die = 1; die <= diceCount; ++die) {
            if (!board_.text(dieLabel(die)).empty())
                continue;
            board_.setNumber(dieLabel(die), rollDie());
            state_.diceText[die] = board_.text(dieLabel(die));
            thrownAny = true;
        }
        // A press that throws nothing is not counted, but it still evaluates the dice below.
        if (thrownAny)
            board_.setNumber(control::throwCounter, throwsCounted + 1);
    }

    onko(board_);
    writeSuggestions(p);
    state_.diceThrown = 1;

    outcome_.kind = Outcome::Thrown;
    outcome_.throwNumber = readNumber(board_.text(control::throwCounter));
    for (int die = 1; die <= diceCount; ++die)
        outcome_.faces[static_cast<std::size_t>(die - 1)] = readNumber(board_.text(dieLabel(die)));
}

void Game::writeSuggestions(int p)
{
    std::array<int, diceCount> sorted{};
    for (int die = 1; die <= diceCount; ++die)
        state_.diceSorted[die] = static_cast<std::int16_t>(readNumber(board_.text(dieLabel(die))));
    std::sort(state_.diceSorted.items.begin(), state_.diceSorted.items.end());
    for (int i = 0; i < diceCount; ++i)
        sorted[static_cast<std::size_t>(i)] = state_.diceSorted.items[static_cast<std::size_t>(i)];

    const PatternScores scores = evaluatePatterns(sorted);
    const auto as16 = [](int v) { return static_cast<std::int16_t>(v); };
    state_.threeKindScore[p] = as16(scores.threeKind);
    state_.fourKindScore[p] = as16(scores.fourKind);
    state_.fullHouseScore[p] = as16(scores.fullHouse);
    state_.shortStraightScore[p] = as16(scores.shortStraight);
    state_.longStraightScore[p] = as16(scores.longStraight);
    state_.fiveKindScore[p] = as16(scores.fiveKind);

    int sum = 0;
    for (const int value : sorted)
        sum += value;
    const std::array<int, lowerCount> lowerSuggestion{
        state_.threeKindScore[p], state_.fourKindScore[p], state_.fullHouseScore[p], state_.shortStraightScore[p],
        state_.longStraightScore[p], state_.fiveKindScore[p], sum};
    for (int j = 1; j <= lowerCount; ++j)
        if (state_.lowerUsed[p][j] == 0)
            board_.setNumber(lowerCell(p, j), lowerSuggestion[static_cast<std::size_t>(j - 1)]);

    for (int k = 1; k <= upperCount; ++k) {
        const ControlId cell = upperCell(p, k);
        if (state_.upperUsed[p][k] == 0) {
            for (int die = 1; die <= diceCount; ++die)
                if (readNumber(board_.text(dieLabel(die))) == k)
                    board_.setNumber(cell, readNumber(board_.text(cell)) + k);
            state_.upperSaved[p][k] = board_.text(cell);
            board_.setFore(cell, colours::suggestion);
        } else {
            board_.setText(cell, state_.upperSaved[p][k]);
        }
        if (board_.text(cell).empty())
            board_.setText(cell, "0");
    }
}

}  // namespace dolmix
