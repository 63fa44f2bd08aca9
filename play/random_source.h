#pragma once

#include <chrono>
#include <cstdint>
#include <random>

namespace dolmix {

// Where the dice come from: uniform values r with 0 <= r < 1.
class RandomSource {
public:
    virtual ~RandomSource() = default;
    virtual double next() = 0;
};

// A standard-library engine with a uniform distribution: the same seed gives the same dice, which
// is what tests, benchmarks and replays need.
class SeededRandom : public RandomSource {
public:
    explicit SeededRandom(std::uint32_t seed)
        : engine_(seed)
    {
    }

    double next() override
    {
        // The distribution may round up to exactly 1 on rare draws; such a draw is taken again.
        double r = distribution_(engine_);
        while (r >= 1.0)
            r = distribution_(engine_);
        return r;
    }

private:
    std::mt19937 engine_;
    std::uniform_real_distribution<double> distribution_{0.0, 1.0};
};

// The program's own source, seeded once from the clock when it is made.
class ClockSeededRandom final : public SeededRandom {
public:
    ClockSeededRandom()
        : SeededRandom(static_cast<std::uint32_t>(std::chrono::high_resolution_clock::now().time_since_epoch().count()))
    {
    }
};

}  // namespace dolmix
