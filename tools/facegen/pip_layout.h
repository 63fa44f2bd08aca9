// Where the pips sit on each face.
#pragma once

#include <array>
#include <span>

namespace dolmix::facegen {

// Faces are laid out on an 82-pixel square; every other size scales these positions.
inline constexpr int kLayoutSide = 82;

// A pip centre as a pixel of the 82-pixel layout, counted from the top-left corner.
struct LayoutPoint {
    int x;
    int y;
};

// The pip centres of face 1 to 6. The small irregularities (faces 4 to 6 are not quite
// symmetric) are deliberate and part of the pictures' look: do not tidy them.
inline std::span<const LayoutPoint> pipLayout(int face)
{
    static constexpr std::array<LayoutPoint, 1> one{{{41, 41}}};
    static constexpr std::array<LayoutPoint, 2> two{{{63, 19}, {20, 63}}};
    static constexpr std::array<LayoutPoint, 3> three{{{66, 16}, {42, 41}, {17, 65}}};
    static constexpr std::array<LayoutPoint, 4> four{{{15, 15}, {65, 15}, {15, 64}, {65, 63}}};
    static constexpr std::array<LayoutPoint, 5> five{
        {{17, 16}, {66, 16}, {17, 66}, {65, 66}, {41, 41}}};
    static constexpr std::array<LayoutPoint, 6> six{
        {{17, 15}, {18, 39}, {17, 64}, {63, 15}, {63, 39}, {63, 63}}};
    switch (face) {
    case 1: return one;
    case 2: return two;
    case 3: return three;
    case 4: return four;
    case 5: return five;
    case 6: return six;
    default: return {};
    }
}

}  // namespace dolmix::facegen
