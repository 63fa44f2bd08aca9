#include "play/game.h"

namespace dolmix {

void Game::holdOrRelease(int die)
{
    // The options stay enabled until the first throw of a game: before it there is nothing to hold.
    if (board_[playerCountOption(1)].enabled)
        return;
    if (readNumber(board_.text(control::throwCounter)) >= 3)
        return;

    const ControlId label = dieLabel(die);
    if (!board_.text(label).empty()) {
        board_.clearText(label);
        state_.diceThrown = 0;
        for (int face = 1; face <= faceCount; ++face)
            board_.setVisible(facePicture(die, face), false);
        outcome_.kind = Outcome::DieReleased;
    } else {
        // Bringing a die back allows scoring again, also at the start of a turn before any throw.
        board_.setText(label, state_.diceText[die]);
        state_.diceThrown = 1;
        onko(board_);
        outcome_.kind = Outcome::DieKept;
        outcome_.face = readNumber(board_.text(label));
    }
    outcome_.die = die;
}

}  // namespace dolmix
