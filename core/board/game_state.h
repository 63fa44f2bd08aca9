#pragma once

#include "board/controls.h"

#include <array>
#include <cassert>
#include <cstdint>
#include <string>

namespace dolmix {

// An array indexed from 1, as players, categories and dice are counted in the game.
template <typename T, int N>
struct FromOne {
    std::array<T, N> items{};

    constexpr T& operator[](int i)
    {
        assert(i >= 1 && i <= N);
        return items[static_cast<std::size_t>(i - 1)];
    }
    constexpr const T& operator[](int i) const
    {
        assert(i >= 1 && i <= N);
        return items[static_cast<std::size_t>(i - 1)];
    }
    friend bool operator==(const FromOne&, const FromOne&) = default;
};

template <typename T>
using PerPlayer = FromOne<T, playerMax>;

using Flag = std::int16_t;  // 0 or 1

// What the game keeps beside the board: who plays, what is used, the last dice and suggestions.
struct GameState {
    std::int16_t playerCount = 0;
    std::int16_t currentPlayer = 0;
    std::int16_t turnScored = 0;
    std::int16_t diceThrown = 0;
    std::int16_t bestScore = 0;
    std::int16_t usedCount = 0;

    PerPlayer<FromOne<Flag, upperCount>> upperUsed;
    PerPlayer<FromOne<Flag, lowerCount>> lowerUsed;
    PerPlayer<FromOne<std::string, upperCount>> upperSaved;
    FromOne<std::string, diceCount> diceText;
    FromOne<std::int16_t, diceCount> diceSorted;

    PerPlayer<std::int16_t> threeKindScore;
    PerPlayer<std::int16_t> fourKindScore;
    PerPlayer<std::int16_t> fullHouseScore;
    PerPlayer<std::int16_t> shortStraightScore;
    PerPlayer<std::int16_t> longStraightScore;
    PerPlayer<std::int16_t> fiveKindScore;

    friend bool operator==(const GameState&, const GameState&) = default;
};

}  // namespace dolmix
