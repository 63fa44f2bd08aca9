#pragma once

#include "board/controls.h"
#include "board/game_state.h"

namespace dolmix {

// The score sheet's rules: which rows are upper, what each player scores in a game, and the bonus.

inline constexpr int categoryCount = upperCount + lowerCount;

// Rows 1 to 6 count their own face; rows 9 to 15 are the lower categories 1 to 7.
constexpr bool isUpperRow(int sheetRow) { return sheetRow >= 1 && sheetRow <= upperCount; }
constexpr int lowerCategoryOf(int sheetRow) { return sheetRow - row::firstLower + 1; }

// The used flag of the category a score row holds, upper or lower.
constexpr Flag& usedFlag(GameState& state, int player, int sheetRow)
{
    return isUpperRow(sheetRow) ? state.upperUsed[player][sheetRow] : state.lowerUsed[player][lowerCategoryOf(sheetRow)];
}
constexpr Flag usedFlag(const GameState& state, int player, int sheetRow)
{
    return isUpperRow(sheetRow) ? state.upperUsed[player][sheetRow] : state.lowerUsed[player][lowerCategoryOf(sheetRow)];
}

// An upper total above 63 earns a bonus of 35; exactly 63 earns none.
inline constexpr int bonusThreshold = 63;
inline constexpr int bonusPoints = 35;

constexpr int bonusFor(int upperTotal) { return upperTotal > bonusThreshold ? bonusPoints : 0; }

}  // namespace dolmix
