// Draws die faces at any size from one description, so every size is drawn rather than scaled.
#pragma once

#include <QImage>

#include <cstdint>
#include <vector>

namespace dolmix::facegen {

struct Rgb {
    double r = 0;
    double g = 0;
    double b = 0;
};

// The look of a die: its ground, its pips and their light.
struct DieStyle {
    // The ground's colour at the dark end, the middle and the bright end of its mottling.
    Rgb groundDark;
    Rgb groundMiddle;
    Rgb groundBright;
    // Strength of the three mottling scales and of the per-pixel grain.
    double coarseMottle = 0;
    double mediumMottle = 0;
    double fineMottle = 0;
    double grain = 0;
    // Lattice cells of the finest mottling across the whole side; the coarser scales
    // are 2.5 and 5 times larger.
    double textureCells = 82;
    // The pip metal in shade and fully lit, and the colour of its brightest highlight.
    Rgb pipShade;
    Rgb pipLit;
    Rgb highlight;
    double pipGrain = 0;
    // How far the pips' shadows move the ground towards its dark end (on the mottling scale
    // where -1 is the dark end and 1 the bright end).
    double shadowDepth = 0;
    std::uint64_t seed = 0;
};

// A pip centre as a fraction of the side, from the top-left corner.
struct PipPlace {
    double x = 0;
    double y = 0;
};

struct DieDrawing {
    DieStyle style;
    std::vector<PipPlace> pips;
    double pipDiameter = 0.25;   // as a fraction of the side
    double bottomEdge = 0;       // height of the dark bottom band, as a fraction of the side
    Rgb bottomEdgeColour;
};

// Draws the die into a true-colour square of the given side.
QImage paintDie(const DieDrawing& drawing, int side);

}  // namespace dolmix::facegen
