// What the core promises its host beyond the rules: mistakes in using it are loud, and quitting
// is a request the host acts on.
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
        game.startUp();
        game.clearChanges();
        try {
            game.click(std::string_view("Label99"));
            QFAIL("no exception for an unknown control");
        } catch (const UnknownControl& error) {
            QVERIFY(std::string_view(error.what()).find("Label99") != std::string_view::npos);
        }
        QVERIFY(game.board().changes().none());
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
        game.startUp();
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, game.click(control::Command1));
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
        game.startUp();
        game.click(control::Command1);
        QCOMPARE(QString::fromStdString(std::string(game.board().text(dieLabel(5)))), face);
    }

    void quittingAsksTheHostOnce()
    {
        SameDraw random(0.5);
        Game game(random);
        game.startUp();
        int asked = 0;
        game.setQuitHandler([&] { ++asked; });
        QVERIFY(!game.quitRequested());
        game.click(std::string_view("Command3"));
        QVERIFY(game.quitRequested());
        QCOMPARE(asked, 1);
    }
};

QTEST_APPLESS_MAIN(CoreTest)
#include "core_test.moc"
