/*
 * Turns the design's fonts and colours into Qt's, each colour resolved to plain red, green and
 * blue.
 */
#pragma once

#include "board/colour.h"
#include "board/design.h"

#include <QColor>
#include <QFont>

namespace dolmix {

QFont fontFor(DesignFont design);

inline QColor toQColor(Colour colour)
{
    const Rgb rgb = resolve(colour);
    return QColor(rgb.red, rgb.green, rgb.blue);
}

}  // namespace dolmix
