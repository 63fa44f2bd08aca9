#pragma once

#include "board/controls.h"
#include "play/game.h"
#include "play/random_source.h"

#include <cstdint>
#include <random>

namespace dolmix::bench {

// A random source that gives the same dice on every run, so that two runs play the same games.
class SeededRandom final : public RandomSource {
public:
    explicit SeededRandom(std::uint32_t seed = 20240611u)
        : engine_(seed)
    {
    }

    double next() override
    {
        double r = distribution_(engine_);
        while (r >= 1.0)
            r = distribution_(engine_);
        return r;
    }

private:
    std::mt19937 engine_;
    std::uniform_real_distribution<double> distribution_{0.0, 1.0};
};

// A fixed player: keeps the dice of its most common face and throws the rest again, then scores
// the open cell that shows the most. It reads only what the window shows and the game's state, and
// never allocates, so that whatever a benchmark counts belongs to the game.
ControlId nextClick(const Game& game);

// The open cell of the player in turn that shows the highest score: the first such in sheet order.
ControlId bestOpenCell(const Game& game);

}  // namespace dolmix::bench
