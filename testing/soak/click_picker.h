#pragma once

#include "board/controls.h"
#include "play/game.h"
#include "play/random_source.h"

#include <vector>

namespace dolmix::soak {

// Chooses the soak's clicks. Most of them move the game on, as a person playing would: throws,
// dice to hold or release, the current player's open cells, and now and then a new game or a
// player count. The rest land on any control a person can reach, captions, totals and boxes
// included, except "Lopetus", which would end the program.
class ClickPicker {
public:
    explicit ClickPicker(RandomSource& random);

    ControlId pick(const Game& game);

private:
    int below(int n);
    ControlId openCellOrThrow(const Game& game);

    RandomSource& random_;
    std::vector<ControlId> reachable_;  // controls whose centre lies inside the window
};

// Whether a click at the centre of the control's place in the design lands inside the window;
// some hidden controls lie partly beyond its edge.
bool centreInsideWindow(ControlId id);

}  // namespace dolmix::soak
