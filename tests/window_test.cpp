// What the window scenarios cannot say: places and stacking against the design table, fonts,
// typing into the boxes, double clicks, resizing and the start without a display.
#include "board/design.h"
#include "play/game.h"
#include "tests/same_draw.h"
#include "window/look.h"
#include "window/main_window.h"

#include <QFontInfo>
#include <QLineEdit>
#include <QProcess>
#include <QTest>
#include <QWindow>

using namespace dolmix;

namespace {

// Where a widget lies in the window, whatever widget holds it.
QRect placeInWindow(const QWidget* widget)
{
    // Maps the widget's origin through every parent up to its top-level window, so that a widget
    // nested in a container gives the same window coordinates that rectOf gives.
    return {widget->mapTo(widget->window(), QPoint(0, 0)), widget->size()};
}

}  // namespace

// init and cleanup give every test function and data row a fresh game and window. Every draw lands
// on face 4, which the click tests read back from die labels.
class WindowTest : public QObject {
    Q_OBJECT

private slots:
    // Waiting until the window is exposed makes its geometry, stacking and grabs real before any
    // test reads them.
    void init()
    {
        game_ = std::make_unique<Game>(random_);
        window_ = std::make_unique<MainWindow>(*game_);
        window_->open();
        QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    }
    // Destroys the window before the game it was built from, the reverse of init.
    void cleanup()
    {
        window_.reset();
        game_.reset();
    }

    void frameIsAsDesigned()
    {
        QCOMPARE(window_->windowTitle(), QStringLiteral("Dolmix"));
        // The window's geometry without its frame must match the design's place and size exactly.
        QCOMPARE(window_->geometry(), QRect(228, 45, 327, 462));
    }

    // Windowless controls must have no widget. Every other control needs its design name as
    // objectName and must sit exactly at rectOf in window coordinates.
    void everyControlHasItsNameAndPlace()
    {
        for (const ControlId id : allControls) {
            const QWidget* widget = window_->widgetFor(id);
            if (isWindowless(id)) {
                QVERIFY2(!widget, nameOf(id).data());
                continue;
            }
            QCOMPARE(widget->objectName().toStdString(), std::string(nameOf(id)));
            QCOMPARE(placeInWindow(widget), rectOf(id));
        }
        QCOMPARE(rectOf(grandTotalCell(3)).x(), window_->widgetFor(control::bestScoreBox)->x());
        QCOMPARE(rectOf(grandTotalCell(3)).x(), rectOf(lowerCell(3, 7)).x() + 1);
    }

    // Where the mouse lands: the topmost label, never a face picture, never a hidden control.
    void clicksFindTheirLabel_data()
    {
        QTest::addColumn<QPoint>("point");
        QTest::addColumn<QString>("label");
        const auto centre = [](ControlId id) { return rectOf(id).center(); };
        QTest::newRow("die under its face picture") << centre(dieLabel(3)) << "Label3";
        // QRect::bottomRight is the last pixel inside, so it still belongs to Label5. One row
        // lower, at bottomLeft plus (0, 1), no label is expected.
        QTest::newRow("die's last pixel") << rectOf(dieLabel(5)).bottomRight() << "Label5";
        QTest::newRow("just below the last die") << rectOf(dieLabel(5)).bottomLeft() + QPoint(0, 1) << "";
        QTest::newRow("cell's first pixel") << rectOf(upperCell(2, 1)).topLeft() << "yk2";
        QTest::newRow("caption") << centre(captionOfRow(9)) << "Label13";
        // right() + 1 is the first column past the cell, in the gap between it and its neighbour.
        QTest::newRow("between two cells") << QPoint(rectOf(upperCell(1, 1)).right() + 1, centre(upperCell(1, 1)).y())
                                           << "";
        // A hidden control is skipped even at its own centre.
        QTest::newRow("hidden throw counter") << centre(control::throwCounter) << "";
    }
    void clicksFindTheirLabel()
    {
        QFETCH(QPoint, point);
        QFETCH(QString, label);
        // An empty expected label means labelAt must find nothing at the point.
        const auto found = BoardView::labelAt(point, window_->shownControls());
        QCOMPARE(found ? QString::fromLatin1(nameOf(*found).data()) : QString(), label);
    }

    void stackingIsAsDesigned()
    {
        // Bottom to top among the window's children, then among the children of the one that holds it.
        const auto height = [&](ControlId id) {
            const QWidget* widget = window_->widgetFor(id);
            const QWidget* held = widget;
            while (held->parentWidget() != window_.get())
                held = held->parentWidget();
            return std::pair(window_->children().indexOf(held), widget->parentWidget()->children().indexOf(widget));
        };
        QVERIFY(height(control::throwButton) < height(playerCountOption(1)));
        QVERIFY(height(playerCountOption(1)) < height(playerCountOption(2)));
        QVERIFY(height(playerCountOption(2)) < height(playerCountOption(3)));
        // The options overlap by a few pixels, where the lower one is on top.
        QVERIFY(rectOf(playerCountOption(1)).intersects(rectOf(playerCountOption(2))));
        // childAt returns the topmost widget, so a point in the overlap must give option 2.
        QCOMPARE(window_->childAt(125, 411), window_->widgetFor(playerCountOption(2)));
    }

    void fontsResolveAndTextFits_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("text");
        QTest::newRow("widest caption") << "Label13" << "Kolme samaa";
        QTest::newRow("caption with umlaut") << "Label14" << "Neljä samaa";
        QTest::newRow("bold total caption") << "Label20" << "Yläkerta";
        QTest::newRow("largest score, bold") << "summa1" << "375";
        QTest::newRow("best-score words") << "Text2" << "Paras tulos";
        QTest::newRow("best score") << "Text1" << "375";
    }
    void fontsResolveAndTextFits()
    {
        QFETCH(QString, control);
        QFETCH(QString, text);
        const ControlId id = *findControl(control.toStdString());
        const QWidget* widget = window_->widgetFor(id);
        // Windowless controls have no widget, so their font comes from the design table through
        // fontFor.
        const QFont font = widget ? widget->font() : fontFor(design[id.index].font);
        // The preferred face must resolve; on a machine without it this row fails.
        QCOMPARE(QFontInfo(font).family(), QStringLiteral("DejaVu Sans"));
        // A label's sunken border takes two pixels each side and its text one more on the left;
        // a box's frame and its small inner margin take six in all.
        const int room = widget ? widget->width() - 6 : rectOf(id).width() - 5;
        QVERIFY2(QFontMetrics(font).horizontalAdvance(text) <= room, qPrintable(text + " does not fit"));
    }

    void typingIntoTheBoxesChangesNothingButTextCanBeSelected()
    {
        // Typing and backspace must leave the text unchanged, while selectAll still selects all of
        // it.
        auto* box = qobject_cast<QLineEdit*>(window_->widgetFor(control::bestScoreCaption));
        box->setFocus();
        QTest::keyClicks(box, "abc");
        QTest::keyClick(box, Qt::Key_Backspace);
        QCOMPARE(box->text(), QStringLiteral("Paras tulos"));
        box->selectAll();
        QCOMPARE(box->selectedText(), QStringLiteral("Paras tulos"));
    }

    void doubleClickOnADieCountsAsTwoClicks()
    {
        window_->widgetFor(control::throwButton)->setFocus();
        QTest::mouseClick(window_->widgetFor(control::throwButton), Qt::LeftButton);
        // Every draw is face 4, so the throw shows "4". One more click on the die empties its
        // label.
        QCOMPARE(game_->board().text(dieLabel(1)), "4");
        const QPoint die = rectOf(dieLabel(1)).center();
        QTest::mouseDClick(window_.get(), Qt::LeftButton, {}, die);  // press, release, second press, release
        // After the double click the label shows "4" again, so it must count as exactly two
        // clicks; one or three would leave it empty.
        QCOMPARE(game_->board().text(dieLabel(1)), "4");
        QTest::mouseClick(window_.get(), Qt::LeftButton, {}, die);
        // This single third click empties the label, which proves clicks on the die still take
        // effect.
        QCOMPARE(game_->board().text(dieLabel(1)), "");
    }

    // A click lands only where both its press and its release were, on the same label.
    void pressAndReleaseMustMeetOnOneLabel_data()
    {
        QTest::addColumn<QPoint>("press");
        QTest::addColumn<QPoint>("release");
        QTest::addColumn<Qt::MouseButton>("button");
        QTest::addColumn<QString>("die2After");
        const QPoint die2 = rectOf(dieLabel(2)).center();
        // An empty die2After means the click took effect; "4" means it was ignored.
        QTest::newRow("on the die") << die2 << die2 << Qt::LeftButton << "";
        QTest::newRow("released on its edge") << die2 << rectOf(dieLabel(2)).bottomRight() << Qt::LeftButton << "";
        QTest::newRow("released on the next die") << die2 << rectOf(dieLabel(3)).center() << Qt::LeftButton << "4";
        // x = 2 lies left of every die, on the window's own ground.
        QTest::newRow("pressed beside, released on it") << QPoint(2, die2.y()) << die2 << Qt::LeftButton << "4";
        QTest::newRow("released on the window") << die2 << QPoint(2, die2.y()) << Qt::LeftButton << "4";
        QTest::newRow("right button") << die2 << die2 << Qt::RightButton << "4";
    }
    void pressAndReleaseMustMeetOnOneLabel()
    {
        QFETCH(QPoint, press);
        QFETCH(QPoint, release);
        QFETCH(Qt::MouseButton, button);
        QFETCH(QString, die2After);
        // The throw comes first so that die 2 shows "4" before the press.
        QTest::mouseClick(window_->widgetFor(control::throwButton), Qt::LeftButton);
        // Events go to the native window, not to a widget, so the window must itself work out
        // which label sits under the press and the release.
        QWindow* screenWindow = window_->windowHandle();
        QTest::mousePress(screenWindow, button, {}, press);
        QTest::mouseMove(screenWindow, release);
        QTest::mouseRelease(screenWindow, button, {}, release);
        QCOMPARE(QString::fromStdString(std::string(game_->board().text(dieLabel(2)))), die2After);
    }

    void resizingMovesNothing()
    {
        const QImage before = window_->grab().toImage();
        // The window is made larger than designed; no control may follow the new size.
        window_->resize(600, 700);
        QCoreApplication::processEvents();
        // Checks every control from layout::firstCommand up to controlCount against its design
        // place.
        for (int i = layout::firstCommand; i < controlCount; ++i)
            QCOMPARE(placeInWindow(window_->widgetFor(controlAt(i))), rectOf(controlAt(i)));
        // Only the area of the original size is compared, and it must be unchanged pixel for
        // pixel.
        QCOMPARE(window_->grab(QRect(QPoint(0, 0), before.size())).toImage(), before);
    }

    void withoutADisplayItSaysSoAndEnds_data()
    {
        QTest::addColumn<QString>("display");
        QTest::newRow("no display named") << QString();
        // Names a display that this row expects to be absent, unlike the first row, which names
        // none.
        QTest::newRow("a display that is not there") << QStringLiteral(":987");
    }
    void withoutADisplayItSaysSoAndEnds()
    {
        QFETCH(QString, display);
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            environment.remove(QString::fromLatin1(name));
        if (!display.isEmpty())
            environment.insert(QStringLiteral("DISPLAY"), display);
        process.setProcessEnvironment(environment);
        process.start(QStringLiteral(DOLMIX_PROGRAM), {});
        // The program must end by itself within 20 seconds and exit normally with code 1.
        QVERIFY(process.waitForFinished(20000));
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(process.exitCode(), 1);
        // trimmed drops the final newline, so the check below rejects only a newline inside the
        // message, which keeps the message to one line.
        const QString said = QString::fromUtf8(process.readAllStandardError()).trimmed();
        QVERIFY2(said.startsWith(QStringLiteral("Dolmix needs a graphical display")), qPrintable(said));
        QVERIFY2(!said.contains(u'\n'), qPrintable(said));
    }

private:
    // face(4) makes every draw show 4, the value the click tests expect.
    SameDraw random_ = SameDraw::face(4);
    std::unique_ptr<Game> game_;
    // Declared after game_, so default destruction also removes the window before the game.
    std::unique_ptr<MainWindow> window_;
};

// QTEST_MAIN creates the application object that the windows need.
QTEST_MAIN(WindowTest)
#include "window_test.moc"
