// dolmix-fuzz: input bytes become clicks and dice on the game; every promise is checked after
// every click, and the first broken one aborts with its message.
#include "testing/checker/checker.h"
#include "testing/checker/random_play.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <deque>

namespace {

using namespace dolmix;
using namespace dolmix::check;

// Draws queued by the input; when none is queued the dice go round the faces, so that every
// input plays on. Every draw is valid: the game treats one outside [0, 1) as a broken source.
class InputDraws final : public RandomSource {
public:
    void push(double r) { queue_.push_back(r); }
    double next() override
    {
        if (queue_.empty())
            return drawOfFace(1 + (fallback_++ % faceCount));
        const double r = queue_.front();
        queue_.pop_front();
        return r;
    }

private:
    std::deque<double> queue_;
    int fallback_ = 0;
};

// A face, or one of the edges of the faces' intervals.
double drawFor(std::uint8_t code)
{
    const int n = code % 16;
    if (n < faceCount)
        return drawOfFace(n + 1);
    if (n < 2 * faceCount)
        return static_cast<double>(n - faceCount) / 6.0;
    if (n < 15)
        return std::nextafter(static_cast<double>(n - 2 * faceCount + 1) / 6.0, 0.0);
    return std::nextafter(1.0, 0.0);
}

// Most byte values name a control directly; the upper ones favour the clicks that move a game
// on, so that short inputs reach deep into it.
ControlId controlFor(std::uint8_t code, const Game& game)
{
    if (code < controlCount)
        return controlAt(code);
    if (code < 176)
        return control::throwButton;
    if (code < 208)
        return dieLabel(1 + code % diceCount);
    int sheetRow = 1 + code % (upperCount + lowerCount);
    if (sheetRow > upperCount)
        sheetRow += 2;  // past the upper total and the bonus
    const int player = game.state().currentPlayer;
    return sheetCell(sheetRow, player >= 1 && player <= playerMax ? player : 1);
}

[[noreturn]] void brokenPromise(const Finding& finding)
{
    std::fprintf(stderr, "broken promise (%s): %s\n", finding.rule.c_str(), finding.message.c_str());
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    InputDraws draws;
    Game game(draws);
    InvariantChecker checker;
    if (const auto finding = checker.start(game))
        brokenPromise(*finding);
    for (std::size_t i = 0; i < size; ++i) {
        // 240 to 255 queue a draw for the dice; the rest are clicks.
        if (data[i] >= 240) {
            draws.push(drawFor(data[i]));
            continue;
        }
        const ControlId control = controlFor(data[i], game);
        const ClickResult result = game.click(control);
        if (const auto finding = checker.afterClick(control, game, result))
            brokenPromise(*finding);
    }
    return 0;
}
