#include "tools/facegen/die_faces.h"

#include "tools/facegen/die_painter.h"
#include "tools/facegen/pip_layout.h"

namespace dolmix::facegen {
namespace {

// "Dolmix" in ASCII: any fixed number would do, as long as it never changes.
constexpr std::uint64_t kSeed = 0x446f6c6d6978;

DieStyle faceStyle(int face)
{
    DieStyle style;
    style.groundDark = {10, 3, 3};
    style.groundMiddle = {129, 29, 28};
    style.groundBright = {172, 96, 90};
    style.coarseMottle = 0.35;
    style.mediumMottle = 0.3;
    style.fineMottle = 0.3;
    style.grain = 0.3;
    style.textureCells = kLayoutSide;
    style.pipShade = {66, 54, 38};
    style.pipLit = {216, 190, 147};
    style.highlight = {255, 255, 230};
    style.pipGrain = 3;
    style.shadowDepth = 0.85;
    style.seed = kSeed + static_cast<std::uint64_t>(face);
    return style;
}

DieStyle iconStyle()
{
    DieStyle style;
    // At icon sizes a strong mottle would swallow the pips, so the ground only varies in red.
    style.groundDark = {92, 44, 44};
    style.groundMiddle = {116, 44, 44};
    style.groundBright = {140, 44, 44};
    style.coarseMottle = 0.4;
    style.mediumMottle = 0.35;
    style.fineMottle = 0.3;
    style.grain = 0.3;
    style.textureCells = 40;
    style.pipShade = {120, 110, 88};
    style.pipLit = {228, 222, 190};
    style.highlight = {252, 252, 220};
    style.pipGrain = 2;
    style.shadowDepth = 0.8;
    style.seed = kSeed;
    return style;
}

}  // namespace

QImage paintFace(int face, int side)
{
    DieDrawing drawing;
    drawing.style = faceStyle(face);
    // A layout point names a pixel; its centre lies half a pixel further in.
    for (const LayoutPoint& point : pipLayout(face))
        drawing.pips.push_back({(point.x + 0.5) / kLayoutSide, (point.y + 0.5) / kLayoutSide});
    drawing.pipDiameter = 20.8 / kLayoutSide;
    return paintDie(drawing, side);
}

QImage paintIcon(int side)
{
    DieDrawing drawing;
    drawing.style = iconStyle();
    // The dark bottom band is the die's lower edge in shadow, so the pips sit a little high.
    drawing.pips = {{0.215, 0.205}, {0.785, 0.205}, {0.5, 0.485}, {0.215, 0.765}, {0.785, 0.765}};
    drawing.pipDiameter = 0.25;
    drawing.bottomEdge = 1.0 / 32.0;
    drawing.bottomEdgeColour = {28, 20, 20};
    return paintDie(drawing, side);
}

}  // namespace dolmix::facegen
