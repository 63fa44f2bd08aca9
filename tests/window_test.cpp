// What the window scenarios cannot say: places and stacking against the design table, fonts,
// typing into the boxes, double clicks, resizing and the start without a display.
#include "board/design.h"
#include "play/game.h"
#include "tests/same_draw.h"
#include "window/main_window.h"

#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QTest>

using namespace dolmix;

namespace {

QRect designRect(ControlId id)
{
    const PixelRect r = toPixels(design[id.index].rect);
    return {r.left, r.top, r.width, r.height};
}

}  // namespace

class WindowTest : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        game_ = std::make_unique<Game>(random_);
        window_ = std::make_unique<MainWindow>(*game_);
        window_->open();
        QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    }
    void cleanup()
    {
        window_.reset();
        game_.reset();
    }

    void frameIsAsDesigned()
    {
        QCOMPARE(window_->windowTitle(), QStringLiteral("Dolmix"));
        QCOMPARE(window_->geometry(), QRect(228, 45, 327, 462));
    }

    void everyControlHasItsNameAndPlace()
    {
        for (int i = 0; i < controlCount; ++i) {
            const ControlId id = controlAt(i);
            const QWidget* widget = window_->widgetFor(id);
            QCOMPARE(widget->objectName().toStdString(), std::string(nameOf(id)));
            QCOMPARE(widget->geometry(), designRect(id));
        }
        QCOMPARE(window_->widgetFor(grandTotalCell(3))->x(), window_->widgetFor(control::Text1)->x());
        QCOMPARE(window_->widgetFor(grandTotalCell(3))->x(), window_->widgetFor(lowerCell(3, 7))->x() + 1);
    }

    void stackingIsAsDesigned()
    {
        const QObjectList& order = window_->children();  // bottom to top
        const auto height = [&](ControlId id) { return order.indexOf(window_->widgetFor(id)); };
        for (int die = 1; die <= diceCount; ++die) {
            QVERIFY(height(dieLabel(die)) < height(facePicture(die, 1)));
            for (int face = 1; face < faceCount; ++face)
                QVERIFY(height(facePicture(die, face)) < height(facePicture(die, face + 1)));
            QVERIFY(height(facePicture(die, 6)) < height(control::Command1));
        }
        QVERIFY(height(option(1)) < height(option(2)));
        QVERIFY(height(option(2)) < height(option(3)));
        // The options overlap by a few pixels, where the lower one is on top.
        QVERIFY(designRect(option(1)).intersects(designRect(option(2))));
        QCOMPARE(window_->childAt(125, 411), window_->widgetFor(option(2)));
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
        const QWidget* widget = window_->widgetFor(*findControl(control.toStdString()));
        QCOMPARE(QFontInfo(widget->font()).family(), QStringLiteral("DejaVu Sans"));
        int room = widget->width();
        if (const auto* label = qobject_cast<const QLabel*>(widget))
            room = label->contentsRect().width() - label->indent();
        else if (const auto* box = qobject_cast<const QLineEdit*>(widget))
            room = box->width() - 6;  // the box's frame and its small inner margin
        QVERIFY2(widget->fontMetrics().horizontalAdvance(text) <= room, qPrintable(text + " does not fit"));
    }

    void typingIntoTheBoxesChangesNothingButTextCanBeSelected()
    {
        auto* box = qobject_cast<QLineEdit*>(window_->widgetFor(control::Text2));
        box->setFocus();
        QTest::keyClicks(box, "abc");
        QTest::keyClick(box, Qt::Key_Backspace);
        QCOMPARE(box->text(), QStringLiteral("Paras tulos"));
        box->selectAll();
        QCOMPARE(box->selectedText(), QStringLiteral("Paras tulos"));
    }

    void doubleClickOnADieCountsAsTwoClicks()
    {
        window_->widgetFor(control::Command1)->setFocus();
        QTest::mouseClick(window_->widgetFor(control::Command1), Qt::LeftButton);
        QCOMPARE(game_->board().text(dieLabel(1)), "4");
        QWidget* die = window_->widgetFor(dieLabel(1));
        QTest::mouseDClick(die, Qt::LeftButton);  // press, release, second press, release
        QCOMPARE(game_->board().text(dieLabel(1)), "4");
        QTest::mouseClick(die, Qt::LeftButton);
        QCOMPARE(game_->board().text(dieLabel(1)), "");
    }

    void resizingMovesNothing()
    {
        window_->resize(600, 700);
        QCoreApplication::processEvents();
        for (int i = 0; i < controlCount; ++i)
            QCOMPARE(window_->widgetFor(controlAt(i))->geometry(), designRect(controlAt(i)));
    }

    void withoutADisplayItSaysSoAndEnds_data()
    {
        QTest::addColumn<QString>("display");
        QTest::newRow("no display named") << QString();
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
        QVERIFY(process.waitForFinished(20000));
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(process.exitCode(), 1);
        const QString said = QString::fromUtf8(process.readAllStandardError()).trimmed();
        QVERIFY2(said.startsWith(QStringLiteral("Dolmix needs a graphical display")), qPrintable(said));
        QVERIFY2(!said.contains(u'\n'), qPrintable(said));
    }

private:
    SameDraw random_ = SameDraw::face(4);
    std::unique_ptr<Game> game_;
    std::unique_ptr<MainWindow> window_;
};

QTEST_MAIN(WindowTest)
#include "window_test.moc"
