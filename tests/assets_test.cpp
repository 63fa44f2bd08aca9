// Checks the committed die pictures: they must be exactly what the generator draws today,
// and they must keep the look the window relies on (colours, pip size and place, light).
#include <QDir>
#include <QImage>
#include <QProcess>
#include <QSet>
#include <QTest>

#include <algorithm>
#include <array>
#include <cmath>

namespace {

struct Average {
    double r = 0;
    double g = 0;
    double b = 0;
    int pixels = 0;

    void add(QRgb c)
    {
        r += qRed(c);
        g += qGreen(c);
        b += qBlue(c);
        ++pixels;
    }
    double red() const { return r / pixels; }
    double green() const { return g / pixels; }
    double blue() const { return b / pixels; }
    QString text() const
    {
        return QStringLiteral("(%1, %2, %3)")
            .arg(red(), 0, 'f', 1).arg(green(), 0, 'f', 1).arg(blue(), 0, 'f', 1);
    }
    bool near(double er, double eg, double eb, double tolerance) const
    {
        return pixels > 0 && std::abs(red() - er) <= tolerance && std::abs(green() - eg) <= tolerance &&
               std::abs(blue() - eb) <= tolerance;
    }
};

// Metal pips keep green close to red, even in shade; the red ground never does.
bool looksLikePip(QRgb c) { return qGreen(c) > 0.45 * qRed(c) && qRed(c) + qGreen(c) + qBlue(c) > 60; }

// Pixels of the pip run from `centre` in one direction, the centre pixel not counted.
int pipRun(const QImage& image, QPoint centre, QPoint step)
{
    int run = 0;
    for (QPoint p = centre + step; image.rect().contains(p) && looksLikePip(image.pixel(p)); p += step)
        ++run;
    return run;
}

// A pip is 20 to 21 pixels across and centred on its listed pixel.
bool pipSpanFits(int before, int after)
{
    const int across = before + 1 + after;
    return across >= 20 && across <= 21 && std::abs(before - after) <= 1;
}

double distanceToNearest(QPoint p, const QList<QPoint>& centres)
{
    double nearest = 1e9;
    for (const QPoint c : centres)
        nearest = std::min(nearest, std::hypot(p.x() - c.x(), p.y() - c.y()));
    return nearest;
}

QString hex(QRgb c) { return QStringLiteral("#%1").arg(c, 8, 16, QLatin1Char('0')); }

QString scratchDir() { return QStringLiteral(DOLMIX_SCRATCH_DIR); }

// The committed pictures; a copy elsewhere can be checked by setting DOLMIX_ASSETS_DIR.
QString assetsDir() { return qEnvironmentVariable("DOLMIX_ASSETS_DIR", QStringLiteral(DOLMIX_ASSETS_DIR)); }

QImage asset(const QString& name) { return QImage(QDir(assetsDir()).filePath(name)); }

QStringList generatedNames()
{
    QStringList names;
    for (int face = 1; face <= 6; ++face)
        names << QStringLiteral("face-%1.png").arg(face) << QStringLiteral("face-%1@2x.png").arg(face);
    names << QStringLiteral("icon.png");
    for (int side : {48, 64, 128, 256})
        names << QStringLiteral("icon-%1.png").arg(side);
    names.sort();
    return names;
}

}  // namespace

class AssetsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(QDir(scratchDir()).removeRecursively());
        QProcess generator;
        generator.start(QStringLiteral(DOLMIX_FACEGEN), {scratchDir()});
        QVERIFY2(generator.waitForFinished(60000), "the generator did not finish");
        QVERIFY2(generator.exitStatus() == QProcess::NormalExit && generator.exitCode() == 0,
                 generator.readAllStandardError().constData());
    }

    void sameFilesAsGenerated()
    {
        const QStringList pictures{QStringLiteral("*.png")};
        const QStringList generated = QDir(scratchDir()).entryList(pictures, QDir::Files, QDir::Name);
        const QStringList committed = QDir(assetsDir()).entryList(pictures, QDir::Files, QDir::Name);
        QCOMPARE(generated, generatedNames());
        QCOMPARE(committed, generated);
    }

    void matchesGenerator_data()
    {
        QTest::addColumn<QString>("name");
        for (const QString& name : generatedNames())
            QTest::newRow(qPrintable(name)) << name;
    }

    // Decoded pixels are compared, not file bytes, which depend on the zlib that wrote them.
    void matchesGenerator()
    {
        QFETCH(QString, name);
        const QImage fresh(QDir(scratchDir()).filePath(name));
        const QImage committed = asset(name);
        QVERIFY2(!fresh.isNull(), "the generator wrote no readable picture");
        QVERIFY2(!committed.isNull(), "assets/ holds no readable picture of this name");
        QCOMPARE(committed.size(), fresh.size());
        QCOMPARE(committed.format() == QImage::Format_Indexed8, fresh.format() == QImage::Format_Indexed8);
        QCOMPARE(committed.hasAlphaChannel(), fresh.hasAlphaChannel());
        if (fresh.format() == QImage::Format_Indexed8)
            QCOMPARE(committed.colorTable(), fresh.colorTable());
        for (int y = 0; y < fresh.height(); ++y) {
            for (int x = 0; x < fresh.width(); ++x) {
                if (committed.pixel(x, y) != fresh.pixel(x, y))
                    QFAIL(qPrintable(QStringLiteral("pixel (%1, %2) is %3 in assets/ but %4 when generated")
                                         .arg(x).arg(y).arg(hex(committed.pixel(x, y)), hex(fresh.pixel(x, y)))));
            }
        }
    }

    void faceLook_data()
    {
        QTest::addColumn<int>("face");
        QTest::addColumn<QList<QPoint>>("pips");
        QTest::newRow("face 1") << 1 << QList<QPoint>{{41, 41}};
        QTest::newRow("face 2") << 2 << QList<QPoint>{{63, 19}, {20, 63}};
        QTest::newRow("face 3") << 3 << QList<QPoint>{{66, 16}, {42, 41}, {17, 65}};
        QTest::newRow("face 4") << 4 << QList<QPoint>{{15, 15}, {65, 15}, {15, 64}, {65, 63}};
        QTest::newRow("face 5") << 5 << QList<QPoint>{{17, 16}, {66, 16}, {17, 66}, {65, 66}, {41, 41}};
        QTest::newRow("face 6") << 6
                                << QList<QPoint>{{17, 15}, {18, 39}, {17, 64}, {63, 15}, {63, 39}, {63, 63}};
    }

    // Colours of the ground and the pips, and the size, place and lighting of every pip.
    void faceLook()
    {
        QFETCH(int, face);
        QFETCH(QList<QPoint>, pips);
        const QImage image = asset(QStringLiteral("face-%1.png").arg(face));
        QCOMPARE(image.size(), QSize(82, 82));
        QVERIFY(!image.hasAlphaChannel());
        QVERIFY(image.format() != QImage::Format_Indexed8);

        Average ground;
        Average metal;
        int darkestGround = 3 * 255;
        for (int y = 0; y < 82; ++y) {
            for (int x = 0; x < 82; ++x) {
                const QRgb c = image.pixel(x, y);
                const double nearest = distanceToNearest({x, y}, pips);
                if (nearest <= 9.5) {
                    metal.add(c);
                } else if (nearest >= 11.5) {
                    ground.add(c);
                    darkestGround = std::min(darkestGround, qRed(c) + qGreen(c) + qBlue(c));
                    QVERIFY2(qRed(c) <= 185 && qGreen(c) <= 110 && qBlue(c) <= 105,
                             qPrintable(QStringLiteral("ground too bright at (%1, %2)").arg(x).arg(y)));
                }
            }
        }
        qInfo("face %d: ground %s, pips %s", face, qPrintable(ground.text()), qPrintable(metal.text()));
        QVERIFY2(ground.near(110, 27, 27, 6), qPrintable(ground.text()));
        QVERIFY2(darkestGround < 45, "the mottling should reach nearly black");
        QVERIFY2(metal.near(140, 120, 95, 8), qPrintable(metal.text()));

        for (const QPoint centre : pips) {
            const int left = pipRun(image, centre, {-1, 0});
            const int right = pipRun(image, centre, {1, 0});
            const int up = pipRun(image, centre, {0, -1});
            const int down = pipRun(image, centre, {0, 1});
            const QString where = QStringLiteral("pip at (%1, %2): runs left %3, right %4, up %5, down %6")
                                      .arg(centre.x()).arg(centre.y()).arg(left).arg(right).arg(up).arg(down);
            QVERIFY2(pipSpanFits(left, right), qPrintable(where));
            QVERIFY2(pipSpanFits(up, down), qPrintable(where));

            // Lit from the upper right: that side is brighter, and the brightest pixel is there.
            Average upperRight;
            Average lowerLeft;
            QRgb brightest = 0;
            QPoint brightestAt;
            for (int dy = -7; dy <= 7; ++dy) {
                for (int dx = -7; dx <= 7; ++dx) {
                    const QRgb c = image.pixel(centre + QPoint(dx, dy));
                    if (qGray(c) > qGray(brightest)) {
                        brightest = c;
                        brightestAt = {dx, dy};
                    }
                    if (dx > 1 && dy < -1)
                        upperRight.add(c);
                    else if (dx < -1 && dy > 1)
                        lowerLeft.add(c);
                }
            }
            QVERIFY2(upperRight.green() > lowerLeft.green() + 40, qPrintable(where));
            QVERIFY2(brightestAt.x() > 0 && brightestAt.y() < 0, qPrintable(where));
            QVERIFY2(qRed(brightest) >= 235 && qGreen(brightest) >= 235 && qBlue(brightest) >= 200,
                     qPrintable(where + QStringLiteral(", highlight ") + hex(brightest)));
            QVERIFY2(qBlue(brightest) <= 235, qPrintable(where + QStringLiteral(", highlight ") + hex(brightest)));

            // The shadow falls to the lower left, just outside the pip; the mottling is too
            // strong to compare single pixels, so three along the diagonal are averaged.
            const auto groundRed = [&](QPoint offset) {
                Average around;
                for (int d = -1; d <= 1; ++d)
                    around.add(image.pixel(centre + offset + QPoint(d, -d)));
                return around.red();
            };
            if (centre.x() > 20 && centre.y() < 62)
                QVERIFY2(groundRed({-9, 9}) < 0.8 * groundRed({9, -9}), qPrintable(where));
        }
    }

    void doubleSizeFaceDrawnFinely_data()
    {
        QTest::addColumn<int>("face");
        for (int face = 1; face <= 6; ++face)
            QTest::newRow(qPrintable(QStringLiteral("face %1").arg(face))) << face;
    }

    // The large faces are drawn at their own resolution: a pixel-doubled copy of the small
    // one would show uniform 2 x 2 blocks, and another face would not match it on average.
    void doubleSizeFaceDrawnFinely()
    {
        QFETCH(int, face);
        const QImage small = asset(QStringLiteral("face-%1.png").arg(face));
        const QImage large = asset(QStringLiteral("face-%1@2x.png").arg(face));
        QCOMPARE(small.size(), QSize(82, 82));
        QCOMPARE(large.size(), QSize(164, 164));
        QVERIFY(!large.hasAlphaChannel());
        int uniformBlocks = 0;
        double difference = 0;
        for (int y = 0; y < 82; ++y) {
            for (int x = 0; x < 82; ++x) {
                const std::array block{large.pixel(2 * x, 2 * y), large.pixel(2 * x + 1, 2 * y),
                                       large.pixel(2 * x, 2 * y + 1), large.pixel(2 * x + 1, 2 * y + 1)};
                if (std::all_of(block.begin(), block.end(), [&](QRgb c) { return c == block[0]; }))
                    ++uniformBlocks;
                double blockRed = 0;
                for (QRgb c : block)
                    blockRed += qRed(c) / 4.0;
                difference += std::abs(blockRed - qRed(small.pixel(x, y)));
            }
        }
        QVERIFY2(uniformBlocks < 82 * 82 / 10, qPrintable(QString::number(uniformBlocks)));
        // The grain differs pixel by pixel (about 11 on average for the same face, 27 and
        // more for another), but pips and shadows must sit in the same places.
        QVERIFY2(difference / (82 * 82) < 18, qPrintable(QString::number(difference / (82 * 82))));
    }

    void icon()
    {
        const QImage image = asset(QStringLiteral("icon.png"));
        QCOMPARE(image.size(), QSize(32, 32));
        QCOMPARE(image.format(), QImage::Format_Indexed8);
        QCOMPARE(image.colorCount(), 256);
        QSet<int> used;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x)
                used.insert(image.pixelIndex(x, y));
        for (int index : used)
            QCOMPARE(qAlpha(image.color(index)), 255);
        qInfo("icon: %lld of 256 palette colours used", static_cast<long long>(used.size()));
        for (int x = 0; x < 32; ++x)
            QCOMPARE(image.pixel(x, 31), qRgb(28, 20, 20));
        // Five pale pips: the corners and the centre.
        for (const QPoint centre : {QPoint(7, 6), QPoint(25, 6), QPoint(16, 15), QPoint(7, 24), QPoint(25, 24)})
            QVERIFY2(qGray(image.pixel(centre)) > 150,
                     qPrintable(QStringLiteral("no pip at (%1, %2)").arg(centre.x()).arg(centre.y())));
        // Highlights up to (252, 252, 220); most of the ground a red between 92 and 140.
        int redGround = 0;
        for (int y = 0; y < 31; ++y) {
            for (int x = 0; x < 32; ++x) {
                const QRgb c = image.pixel(x, y);
                QVERIFY2(qRed(c) <= 252 && qGreen(c) <= 252 && qBlue(c) <= 220, qPrintable(hex(c)));
                if (qRed(c) >= 92 && qRed(c) <= 140 && qGreen(c) == 44 && qBlue(c) == 44)
                    ++redGround;
            }
        }
        QVERIFY2(redGround > 32 * 31 / 2, qPrintable(QString::number(redGround)));
    }

    void largerIcons_data()
    {
        QTest::addColumn<int>("side");
        for (int side : {48, 64, 128, 256})
            QTest::newRow(qPrintable(QString::number(side))) << side;
    }

    // The same face drawn larger, its dark bottom edge keeping the proportion of the small icon.
    void largerIcons()
    {
        QFETCH(int, side);
        const QImage image = asset(QStringLiteral("icon-%1.png").arg(side));
        QCOMPARE(image.size(), QSize(side, side));
        QVERIFY(!image.hasAlphaChannel());
        int darkRows = 0;
        while (darkRows < side && image.pixel(side / 2, side - 1 - darkRows) == qRgb(28, 20, 20))
            ++darkRows;
        QCOMPARE(darkRows, static_cast<int>(std::lround(side / 32.0)));
        QVERIFY2(qGray(image.pixel(side / 2, side * 15 / 32)) > 150, "no pip in the centre");
    }
};

QTEST_GUILESS_MAIN(AssetsTest)
#include "assets_test.moc"
