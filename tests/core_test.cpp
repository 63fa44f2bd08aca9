// What the core promises its host beyond the rules: mistakes in using it are loud, and quitting
// is a request the host acts on.
#include "access/words.h"
#include "play/game.h"
#include "tests/same_draw.h"

#include <QTest>
#include <cmath>
#include <limits>

using namespace dolmix;

class CoreTest : public QObject {
    Q_OBJECT

private slots:
    void anUnknownNameIsReportedWithTheName()
    {
        SameDraw random(0.5);
        Game game(random);
        const Board before = game.board();
        try {
            game.click(std::string_view("Label99"));
            QFAIL("no exception for an unknown control");
        } catch (const UnknownControl& error) {
            QVERIFY(std::string_view(error.what()).find("Label99") != std::string_view::npos);
        }
        QVERIFY(game.board() == before);
    }

    void aDrawOutsideTheUnitIntervalIsABrokenSource_data()
    {
        QTest::addColumn<double>("draw");
        QTest::newRow("one") << 1.0;
        QTest::newRow("negative") << -0.01;
        QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN();
        QTest::newRow("infinite") << std::numeric_limits<double>::infinity();
    }
    void aDrawOutsideTheUnitIntervalIsABrokenSource()
    {
        QFETCH(double, draw);
        SameDraw random(draw);
        Game game(random);
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, game.click(control::throwButton));
    }

    void drawsMapToFacesAtTheirEdges_data()
    {
        QTest::addColumn<double>("draw");
        QTest::addColumn<QString>("face");
        QTest::newRow("zero") << 0.0 << "1";
        QTest::newRow("just below a sixth") << std::nextafter(1.0 / 6, 0.0) << "1";
        QTest::newRow("a sixth") << 1.0 / 6 << "2";
        QTest::newRow("just below one") << std::nextafter(1.0, 0.0) << "6";
    }
    void drawsMapToFacesAtTheirEdges()
    {
        QFETCH(double, draw);
        QFETCH(QString, face);
        SameDraw random(draw);
        Game game(random);
        game.click(control::throwButton);
        QCOMPARE(QString::fromStdString(std::string(game.board().text(dieLabel(5)))), face);
    }

    // A seed gives the same dice every time: replays, the soak and the benchmarks rely on it.
    void aSeedGivesTheSameDrawsEveryTime()
    {
        SeededRandom first(7);
        SeededRandom again(7);
        SeededRandom other(8);
        bool otherDiffers = false;
        for (int i = 0; i < 1000; ++i) {
            const double r = first.next();
            QVERIFY(r >= 0.0 && r < 1.0);
            QCOMPARE(again.next(), r);
            otherDiffers = otherDiffers || other.next() != r;
        }
        QVERIFY(otherDiffers);
    }

    // Only the game writes board texts, always as numbers; any other text is a bug, and loud.
    void boardTextsAreNumbers_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("value");  // -1 for a text that must be refused
        QTest::newRow("empty") << "" << 0;
        QTest::newRow("zero") << "0" << 0;
        QTest::newRow("a total") << "375" << 375;
        QTest::newRow("a letter") << "x" << -1;
        QTest::newRow("a digit and a letter") << "1x" << -1;
        QTest::newRow("negative") << "-1" << -1;
    }
    void boardTextsAreNumbers()
    {
        QFETCH(QString, text);
        QFETCH(int, value);
        const std::string utf8 = text.toStdString();
        if (value < 0) {
            QVERIFY_THROWS_EXCEPTION(std::logic_error, readNumber(utf8));
            return;
        }
        QCOMPARE(readNumber(utf8), value);
        if (!text.isEmpty())
            QCOMPARE(QString::fromStdString(std::string(numberText(value).view())), text);
    }

    void numbersOutsideTheBoardsRangeAreRefused()
    {
        QCOMPARE(QString::fromStdString(std::string(numberText(99999999).view())), QString("99999999"));
        QVERIFY_THROWS_EXCEPTION(std::logic_error, numberText(100000000));
        QVERIFY_THROWS_EXCEPTION(std::logic_error, numberText(-1));
    }

    // The board's arithmetic that front ends and tools rely on, at the edges of each group.
    void controlGroupsFollowTheDesignNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("die");       // of a die label or a face picture, else 0
        QTest::addColumn<int>("face");      // of a face picture, else 0
        QTest::addColumn<bool>("cell");
        QTest::addColumn<bool>("caption");
        QTest::newRow("first die") << "Label1" << 1 << 0 << false << false;
        QTest::newRow("last die") << "Label5" << 5 << 0 << false << false;
        QTest::newRow("throw counter") << "Label6" << 0 << 0 << false << false;
        QTest::newRow("first face") << "Image1" << 1 << 1 << false << false;
        QTest::newRow("six of die 2") << "Image12" << 2 << 6 << false << false;
        QTest::newRow("one of die 3") << "Image13" << 3 << 1 << false << false;
        QTest::newRow("last face") << "Image30" << 5 << 6 << false << false;
        QTest::newRow("button after the faces") << "Command1" << 0 << 0 << false << false;
        QTest::newRow("first cell") << "ykk" << 0 << 0 << true << false;
        QTest::newRow("last cell") << "summa3" << 0 << 0 << true << false;
        QTest::newRow("first caption") << "Label7" << 0 << 0 << false << true;
        QTest::newRow("caption before the cells") << "Label22" << 0 << 0 << false << true;
    }
    void controlGroupsFollowTheDesignNames()
    {
        QFETCH(QString, name);
        QFETCH(int, die);
        QFETCH(int, face);
        QFETCH(bool, cell);
        QFETCH(bool, caption);
        const ControlId id = *findControl(name.toStdString());
        QCOMPARE(isFacePicture(id), face != 0);
        QCOMPARE(isDie(id), die != 0 && face == 0);
        if (isFacePicture(id)) {
            QCOMPARE(dieOfPicture(id), die);
            QCOMPARE(faceOfPicture(id), face);
            QCOMPARE(facePicture(die, face), id);
        }
        if (isDie(id))
            QCOMPARE(dieNumber(id), die);
        QCOMPARE(isSheetCell(id), cell);
        QCOMPARE(isCaption(id), caption);
    }

    // Only Lopetus asks the host to end the program, and the click that asks changes nothing on
    // the board; the next click reports what it did itself.
    void quittingIsWhatOneClickReports()
    {
        SameDraw random(0.5);
        Game game(random);
        QVERIFY(!game.click(control::throwButton).quit);
        const ClickResult quit = game.click(std::string_view("Command3"));
        QVERIFY(quit.quit);
        QVERIFY(quit.changes.none());
        const ClickResult next = game.click(control::newGameButton);
        QVERIFY(!next.quit);
        QVERIFY(next.changes.any());
    }

    // The changes a click reports are its own, never those of an earlier click.
    void aClickReportsOnlyWhatItChanged()
    {
        SameDraw random(0.5);
        Game game(random);
        QVERIFY(game.click(control::throwButton).changes.any());
        QVERIFY(game.click(controlAt(layout::firstCaption)).changes.none());
    }
};

QTEST_APPLESS_MAIN(CoreTest)
#include "core_test.moc"
