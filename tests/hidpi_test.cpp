// On a screen with two device pixels to the pixel, the whole layout doubles and the dice are
// drawn from the pictures made at double size, not from enlarged small ones.
#include "board/design.h"
#include "play/game.h"
#include "tests/same_draw.h"
#include "window/main_window.h"

#include <QTest>

using namespace dolmix;

namespace {
// Mean difference per colour channel between two images of the same size.
double meanDifference(const QImage& a, const QImage& b)
{
    double total = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            total += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q));
        }
    return total / (3.0 * a.width() * a.height());
}

}  // namespace

class HiDpiTest : public QObject {
    Q_OBJECT

private slots:
    void diceAreDrawnFromTheDoubleSizePictures()
    {
        SameDraw random = SameDraw::face(6);
        Game game(random);
        MainWindow window(game);
        window.open();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(window.devicePixelRatioF(), 2.0);

        const QImage shot = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(shot.size(), QSize(654, 924));

        const PixelRect die = pixelRectOf(dieLabel(1));
        const QRect onScreen(2 * die.left, 2 * die.top, 2 * die.width, 2 * die.height);
        const QImage drawn = shot.copy(onScreen);
        const auto expectedFrom = [&](const char* resource) {
            return QImage(QString::fromLatin1(resource))
                .convertToFormat(QImage::Format_RGB32)
                .scaled(onScreen.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        };
        const double fromDouble = meanDifference(drawn, expectedFrom(":/dolmix/face-6@2x.png"));
        const double fromEnlarged = meanDifference(drawn, expectedFrom(":/dolmix/face-6.png"));
        qInfo("mean difference per channel: %.2f from the double-size picture, %.2f from the enlarged one",
              fromDouble, fromEnlarged);
        QVERIFY(fromDouble < 4.0);
        QVERIFY(fromDouble * 2 < fromEnlarged);
    }
};

QTEST_MAIN(HiDpiTest)
#include "hidpi_test.moc"
