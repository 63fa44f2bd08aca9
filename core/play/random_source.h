#pragma once

#include "board/controls.h"

#include <chrono>
#include <cstdint>
#include <deque>
#include <random>
#include <utility>

namespace dolmix {

// The draw that gives a face: a throw turns a draw into the face of its sixth (below 1/6 a one,
// from 5/6 on a six), and the middle of that sixth is where no rounding can move it. This is how
// tests choose the dice.
constexpr double drawOfFace(int face) { return (face - 0.5) / faceCount; }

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

// Draws given in advance, as tests decide them. Running dry is the test's fault: it is recorded
// for the test to report after the click, and the game gets a harmless value meanwhile, because
// an exception must not cross a toolkit's event handling.
class QueuedRandom final : public RandomSource {
public:
    double next() override
    {
        if (queue_.empty()) {
            exhausted_ = true;
            return 0.0;
        }
        const double r = queue_.front();
        queue_.pop_front();
        return r;
    }
    void push(double r) { queue_.push_back(r); }
    std::size_t queued() const { return queue_.size(); }
    bool takeExhausted() { return std::exchange(exhausted_, false); }
    void clear()
    {
        queue_.clear();
        exhausted_ = false;
    }

private:
    std::deque<double> queue_;
    bool exhausted_ = false;
};

}  // namespace dolmix
