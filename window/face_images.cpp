#include "window/face_images.h"

#include <QImageReader>

namespace dolmix {

const QPixmap& FaceImages::face(int face, qreal devicePixelRatio)
{
    const bool wantDoubled = devicePixelRatio > 1.0;
    auto& set = wantDoubled ? doubled_ : normal_;
    QPixmap& pixmap = set[static_cast<std::size_t>(face - 1)];
    if (pixmap.isNull()) {
        const QString name = QStringLiteral(":/dolmix/face-%1%2.png").arg(face).arg(wantDoubled ? "@2x" : "");
        // Named as what they are, so that no image plugin is loaded to guess the format.
        QImageReader reader(name, "png");
        reader.setAutoDetectImageFormat(false);
        pixmap = QPixmap::fromImage(reader.read());
        pixmap.setDevicePixelRatio(wantDoubled ? 2.0 : 1.0);
    }
    return pixmap;
}

}  // namespace dolmix
