#pragma once

#include "board/controls.h"
#include "play/game.h"
#include "play/random_source.h"

#include <cstdint>

namespace dolmix::bench {

// The seed of every benchmark game: two runs play the same games.
inline constexpr std::uint32_t benchmarkSeed = 20240611u;

// A fixed player: keeps the dice of its most common face and throws the rest again, then scores
// the open cell that shows the most. It reads only what the window shows and the game's state, and
// never allocates, so that whatever a benchmark counts belongs to the game.
ControlId nextClick(const Game& game);

// The open cell of the player in turn that shows the highest score: the first such in sheet order.
ControlId bestOpenCell(const Game& game);

}  // namespace dolmix::bench
