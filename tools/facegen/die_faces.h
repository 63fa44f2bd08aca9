// The program's die pictures: six faces and the window icon.
#pragma once

#include <QImage>

namespace dolmix::facegen {

// Face 1 to 6 drawn on a square of `side` pixels; 82 is the size the layout was made for.
QImage paintFace(int face, int side);

// The five-pip icon face drawn on a square of `side` pixels, in true colour.
QImage paintIcon(int side);

}  // namespace dolmix::facegen
