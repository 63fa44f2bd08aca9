#pragma once

#include "board/colour.h"
#include "board/design.h"

#include <QColor>
#include <QFont>

namespace dolmix {

// The design was drawn with fonts that Linux does not have. Each design font maps to a free face
// that every Debian machine can install, at the pixel size the design's point size had at 96 dpi.
struct FontChoice {
    DesignFont design;
    const char* family;
    int pixelSize;
    bool bold;
};

inline constexpr FontChoice fontChoices[] = {
    {DesignFont::WindowDefault, "DejaVu Sans", 11, false},  // the design leaves it open: 8 point, regular
    {DesignFont::SheetBold, "DejaVu Sans", 11, true},       // for a sans serif of 8.25 point, bold
    {DesignFont::DieBold, "DejaVu Sans", 56, true},         // for a rounded face of 42 point; never seen
};

QFont fontFor(DesignFont design);

inline QColor toQColor(Colour colour)
{
    const Rgb rgb = resolve(colour);
    return QColor(rgb.red, rgb.green, rgb.blue);
}

}  // namespace dolmix
