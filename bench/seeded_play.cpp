/*
 * Picks the next click for a fixed playing rule, read only from the board's texts and the game's
 * isScored. With no throws yet it throws; after three throws it scores. In between it keeps the
 * most common face, releases the other dice one click at a time, and throws again once only kept
 * faces are left; five equal dice are scored at once.
 */
#include "bench/seeded_play.h"

#include <array>

namespace dolmix::bench {

// Among the current player's unscored score rows, picks the cell showing the highest number; the
// strict > keeps the earliest row on a tie.
ControlId bestOpenCell(const Game& game)
{
    const int player = game.state().currentPlayer;
    ControlId best{};
    int bestValue = -1;
    for (int sheetRow = 1; sheetRow <= sheetRows; ++sheetRow) {
        if (!isScoreRow(sheetRow) || game.isScored(player, sheetRow))
            continue;
        const ControlId cell = sheetCell(sheetRow, player);
        const int value = readNumber(game.board().text(cell));
        if (value > bestValue) {
            bestValue = value;
            best = cell;
        }
    }
    return best;
}

ControlId nextClick(const Game& game)
{
    const Board& board = game.board();
    if (!board[control::throwButton].enabled)
        return control::newGameButton;  // the game is over: start the next one
    const int throws = readNumber(board.text(control::throwCounter));
    if (throws == 0)
        return control::throwButton;
    if (throws >= 3)
        return bestOpenCell(game);

    // Index 0 gathers the dice whose label reads as 0, taken here as released.
    std::array<int, faceCount + 1> count{};
    for (int die = 1; die <= diceCount; ++die)
        ++count[static_cast<std::size_t>(readNumber(board.text(dieLabel(die))))];
    // Starting from six and comparing with a strict >, a tie goes to the higher face: dice 2, 2,
    // 5, 5, 1 keep 5.
    int keptFace = faceCount;
    for (int face = faceCount; face >= 1; --face)
        if (count[static_cast<std::size_t>(face)] > count[static_cast<std::size_t>(keptFace)])
            keptFace = face;

    // Releases only the first die showing another face; the next click comes back here for the
    // rest.
    for (int die = 1; die <= diceCount; ++die) {
        const int value = readNumber(board.text(dieLabel(die)));
        if (value != 0 && value != keptFace)
            return dieLabel(die);  // release it
    }
    // Every die that shows a face now shows the kept one, so any released dice are thrown again.
    if (count[0] > 0)
        return control::throwButton;  // throw the released dice
    return bestOpenCell(game);     // five equal dice: nothing better to throw for
}

}  // namespace dolmix::bench
