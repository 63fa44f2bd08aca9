#pragma once

#include <QPixmap>
#include <array>

namespace dolmix {

// The six face pictures, decoded once and shared by all thirty face controls. The doubled
// pictures are decoded only when a screen with more than one device pixel per pixel asks for them.
class FaceImages {
public:
    const QPixmap& face(int face, qreal devicePixelRatio);

private:
    std::array<QPixmap, 6> normal_;
    std::array<QPixmap, 6> doubled_;
};

}  // namespace dolmix
