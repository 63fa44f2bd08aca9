// What the window shows, pixel for pixel, at a few states of a game played with chosen dice. The
// pictures in tests/grabs are the window's look; whatever draws the window must show exactly
// the same. At one device pixel per pixel the window is read back from
// the screen, not painted again, so a control left unrepainted after a click shows up too.
//
// The pictures belong to the fonts and font rasteriser of Debian 12 (DejaVu Sans 2.37, FreeType
// 2.12). To record them again after a deliberate change of look, run this test with
// DOLMIX_RECORD_GRABS set to a folder; it writes the pictures there instead of comparing.
#include "play/game.h"
#include "testing/window_driver.h"
#include "window/main_window.h"

#include <QDir>
#include <QScreen>
#include <QTest>

using namespace dolmix;

namespace {

// One player's whole game: each turn one throw and the category it was chosen for. The upper
// rows add up to exactly 63, which earns no bonus.
QStringList wholeGame()
{
    const QStringList turns{"11123 ykk", "22245 kak", "33312 kol", "44412 nel", "55512 vii",
                            "66612 kuu", "33345 ks1", "22226 ns1", "22333 tk1", "12346 ls1",
                            "23456 ps1", "44444 dx1", "12356 hv1"};
    QStringList steps;
    for (const QString& turn : turns) {
        const QStringList parts = turn.split(u' ');
        steps << parts[0] << QStringLiteral("Command1") << parts[1];
    }
    return steps;
}

// What the screen shows of the window. The offscreen screen hands back only a window-sized corner
// of its picture when pixels are scaled, so there the window is painted afresh into a picture.
QImage liveWindow(MainWindow& window)
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    const QPixmap shown = window.devicePixelRatioF() > 1 ? window.grab() : window.screen()->grabWindow(window.winId());
    return shown.toImage().convertToFormat(QImage::Format_RGB32);
}

}  // namespace

class GrabsTest : public QObject {
    Q_OBJECT

private slots:
    void windowShowsWhatItShowedBefore_data()
    {
        // Steps: a run of digits queues those faces for the next throw; a name clicks that control.
        QTest::addColumn<QStringList>("steps");
        QTest::newRow("opening") << QStringList{};
        QTest::newRow("thrown") << QStringList{"13356", "Command1"};
        QTest::newRow("released") << QStringList{"13356", "Command1", "Label2", "Label4"};
        QTest::newRow("three-players-scored")
            << QStringList{"Option3", "22255", "Command1", "tk1", "12345", "Command1", "Label5"};
        QTest::newRow("game-over") << wholeGame();
    }
    void windowShowsWhatItShowedBefore()
    {
        QFETCH(QStringList, steps);
        // Dice chosen by the test, face by face, throw by throw.
        QueuedRandom faces;
        Game game(faces);
        MainWindow window(game);
        QVERIFY(openActiveWindow(window));
        for (const QString& step : steps) {
            if (step.front().isDigit()) {
                for (const QChar face : step)
                    faces.push(drawOfFace(face.digitValue()));
                continue;
            }
            const auto control = findControl(step.toStdString());
            QVERIFY2(control, qPrintable(step));
            clickControl(window, *control);
        }
        QVERIFY2(faces.queued() == 0 && !faces.takeExhausted(), "the dice thrown were not the dice chosen");

        const QImage live = liveWindow(window);
        const qreal scale = window.devicePixelRatioF();
        QCOMPARE(live.size(), QSize(qRound(327 * scale), qRound(462 * scale)));
        const QString file = QStringLiteral("%1%2.png").arg(QTest::currentDataTag(), scale > 1 ? "@2x" : "");

        if (const QString folder = qEnvironmentVariable("DOLMIX_RECORD_GRABS"); !folder.isEmpty()) {
            QVERIFY(live.save(QDir(folder).filePath(file)));
            QSKIP("recorded, not compared");
        }

        const QImage expected = QImage(QStringLiteral(DOLMIX_GRABS_DIR "/") + file).convertToFormat(QImage::Format_RGB32);
        QVERIFY2(!expected.isNull(), qPrintable(file + " is missing"));
        QCOMPARE(live.size(), expected.size());
        int differing = 0;
        QPoint first;
        for (int y = 0; y < live.height(); ++y)
            for (int x = 0; x < live.width(); ++x)
                if (live.pixel(x, y) != expected.pixel(x, y) && differing++ == 0)
                    first = {x, y};
        if (differing > 0) {
            const QString saved = QDir::current().filePath(QStringLiteral("live-") + file);
            live.save(saved);
            QFAIL(qPrintable(QStringLiteral("%1 pixels differ, the first at (%2, %3); the live window is in %4")
                                 .arg(differing).arg(first.x()).arg(first.y()).arg(saved)));
        }
    }
};

QTEST_MAIN(GrabsTest)
#include "grabs_test.moc"
