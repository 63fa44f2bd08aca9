// Reduces a true-colour picture to a small palette.
#pragma once

#include <QImage>

namespace dolmix::facegen {

// Returns an 8-bit indexed copy of `image` with a 256-entry colour table of which at most
// `usedColours` entries are used; the rest are black and never referenced. The reduction is
// a median cut written here rather than Qt's conversion, whose dithering and palette choice
// may change between Qt versions.
QImage toPalette(const QImage& image, int usedColours);

}  // namespace dolmix::facegen
