#pragma once

#include "play/game.h"
#include "play/random_source.h"
#include "testing/checker/checker.h"
#include "testing/checker/finding.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace dolmix::check {

// SplitMix64: the same numbers on every platform and standard library, so that a seed names
// the same game everywhere.
class Generator {
public:
    explicit Generator(std::uint64_t seed)
        : state_(seed)
    {
    }
    std::uint64_t next();
    double unit();     // uniform in [0, 1), 53 bits
    int below(int n);  // 0 to n - 1
    bool percent(int p) { return below(100) < p; }

private:
    std::uint64_t state_;
};

// A draw for a die: mostly a plain face, sometimes a value at the edge of a face's interval.
double freshDraw(Generator& generator);

// Hands the game the draws planned for the click being played; when they run out, fresh draws
// from the generator or, when replaying without one, the click's last planned draw again (or a
// one), so that a throw cut loose from its old place still throws alike. Records every draw.
class DrawSource final : public RandomSource {
public:
    explicit DrawSource(Generator* fresh)
        : fresh_(fresh)
    {
    }
    void beginClick(std::span<const double> planned);
    double next() override;
    std::vector<double> takeDraws() { return std::move(taken_); }

private:
    Generator* fresh_;
    std::span<const double> planned_;
    std::size_t used_ = 0;
    std::vector<double> taken_;
};

// One click of a recorded game and the draws it took.
struct Step {
    ControlId control{};
    std::vector<double> draws;
};

// A control whose text, once reached, counts as a finding: to find short ways to a state, and
// to see the shrinker at work on a game that has no fault.
struct Probe {
    ControlId control{};
    std::string text;
};

// A random click, weighted towards the ones that move the game on.
ControlId pickClick(const Game& game, Generator& generator);

// Runs one click and everything that watches it: the checker, the probe, and the game's own
// exceptions, which are findings too.
std::optional<Finding> playClick(Game& game, ControlId control, InvariantChecker& checker, const Probe* probe);

struct PlayResult {
    std::vector<Step> steps;         // the clicks played, up to and including a finding's
    std::optional<Finding> finding;  // the first broken promise
    int games = 0;                   // start-up's game and every New game after it
    int turns = 0;                   // categories scored
    int completed = 0;               // games played to the end
};

// A fresh game after start-up, then `clicks` random clicks from the seed, each checked.
PlayResult playRandom(std::uint64_t seed, int clicks, const Probe* probe);

// The same game again from recorded clicks; stops at the first finding.
PlayResult replay(const std::vector<Step>& steps, const Probe* probe);

}  // namespace dolmix::check
