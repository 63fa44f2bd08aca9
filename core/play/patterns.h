#pragma once

#include <array>
#include <cstddef>

namespace dolmix {

// What the lower rows would score for five dice sorted ascending. Chance is the plain sum and
// has no entry of its own.
struct PatternScores {
    int threeKind = 0;
    int fourKind = 0;
    int fullHouse = 0;
    int shortStraight = 0;
    int longStraight = 0;
    int fiveKind = 0;
    friend constexpr bool operator==(const PatternScores&, const PatternScores&) = default;
};

constexpr PatternScores evaluatePatterns(const std::array<int, 5>& a)
{
    const int sum = a[0] + a[1] + a[2] + a[3] + a[4];
    PatternScores s;
    if (a[0] == a[2] || a[1] == a[3] || a[2] == a[4])
        s.threeKind = sum;
    if (a[0] == a[3] || a[1] == a[4])
        s.fourKind = sum;
    // Five equal dice pass this test too, and the game counts them as a full house.
    if ((a[0] == a[1] && a[2] == a[4]) || (a[0] == a[2] && a[3] == a[4]))
        s.fullHouse = 25;

    int steps = 0;
    for (std::size_t i = 0; i < 4; ++i)
        if (a[i + 1] - a[i] == 1)
            ++steps;
    if (steps == 4) {
        s.longStraight = 40;
        s.shortStraight = 30;
    } else if (steps == 3) {
        // Three steps of one with a gap of two in the middle (1-2-4-5-6) is no run of four.
        s.shortStraight = (a[2] - a[1] == 2 || a[3] - a[2] == 2) ? 0 : 30;
    }
    if (a[0] == a[4])
        s.fiveKind = 50;
    return s;
}

}  // namespace dolmix
