/*
 * Chooses random controls for the soak to click, weighted toward moves that move a game on. The
 * constructor fixes the list of reachable controls once. Each call to pick reads the game's board
 * and state and takes at most four draws from the shared RandomSource through below.
 */
#include "testing/soak/click_picker.h"

#include "board/design.h"

#include <array>

namespace dolmix::soak {

bool centreInsideWindow(ControlId id)
{
    const PixelRect client = toPixels(clientArea);
    const PixelPoint centre = centreOf(id);
    return centre.x >= 0 && centre.y >= 0 && centre.x < client.width && centre.y < client.height;
}

ClickPicker::ClickPicker(RandomSource& random)
    : random_(random)
{
    // Quit is left out so a soak never ends the program, and controls with an off-window centre
    // are left out so no click misses.
    for (const ControlId id : allControls)
        if (id != control::quitButton && centreInsideWindow(id))
            reachable_.push_back(id);
}

// Scales a draw by n and truncates it; with draws in [0,1) this gives 0 to n-1.
int ClickPicker::below(int n) { return static_cast<int>(random_.next() * n); }

ControlId ClickPicker::openCellOrThrow(const Game& game)
{
    const int player = game.state().currentPlayer;
    if (player < 1 || player > playerMax)
        return control::throwButton;
    std::array<ControlId, upperCount + lowerCount> open{};
    int count = 0;
    for (int r = 1; r <= sheetRows; ++r)
        if (isScoreRow(r) && !game.isScored(player, r))
            open[static_cast<std::size_t>(count++)] = sheetCell(r, player);
    // The throw button stands in when no cell is open or when no current player lies in
    // 1..playerMax.
    return count > 0 ? open[static_cast<std::size_t>(below(count))] : control::throwButton;
}

ControlId ClickPicker::pick(const Game& game)
{
    const Board& board = game.board();
    if (!board[control::throwButton].enabled && below(100) < 40)
        return control::newGameButton;  // the game is over: mostly start another
    if (board[playerCountOption(1)].enabled && below(100) < 20)
        return playerCountOption(1 + below(3));  // before the first throw: choose how many play

    // Bands of one roll: 0-34 throw (35%), 35-54 a die, 55-84 an open cell, 85 new game, 86-87 a
    // player count, 88-99 any reachable control.
    const int roll = below(100);
    if (roll < 35)
        return control::throwButton;
    if (roll < 55)
        return dieLabel(1 + below(diceCount));
    if (roll < 85)
        return openCellOrThrow(game);
    if (roll < 86)
        return control::newGameButton;
    if (roll < 88)
        return playerCountOption(1 + below(3));
    return reachable_[static_cast<std::size_t>(below(static_cast<int>(reachable_.size())))];
}

}  // namespace dolmix::soak
