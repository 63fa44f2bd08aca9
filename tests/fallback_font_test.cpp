// Without the face the window prefers, the game still opens with a sans serif that fits its cells.
#include "board/design.h"
#include "play/game.h"
#include "window/look.h"
#include "window/main_window.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QTest>

using namespace dolmix;

class FallbackFontTest : public QObject {
    Q_OBJECT

private slots:
    void opensAndReadsWellWithAFallback()
    {
        SeededRandom random(7);
        Game game(random);
        MainWindow window(game);
        window.open();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        const ControlId caption = *findControl("Label13");
        const QFont font = fontFor(design[caption.index].font);
        const QFontInfo used(font);
        QVERIFY2(used.family() != QStringLiteral("DejaVu Sans"), "the preferred face was not taken away");
        QVERIFY2(!used.family().isEmpty(), "no font at all");
        QVERIFY2(used.styleHint() != QFont::Serif, qPrintable(used.family()));
        const QRect place = rectOf(caption);
        const QString text = QString::fromStdString(window.shown(caption).text);
        QVERIFY(QFontMetrics(font).horizontalAdvance(text) <= place.width() - 4);

        // The caption's text is drawn: its middle holds dark pixels on the white ground.
        const QImage shot = window.grab(place).toImage();
        int dark = 0;
        for (int x = 0; x < shot.width(); ++x)
            dark += qGray(shot.pixel(x, shot.height() / 2)) < 128;
        QVERIFY2(dark > 5, "the caption shows no text");
    }
};

QTEST_MAIN(FallbackFontTest)
#include "fallback_font_test.moc"
