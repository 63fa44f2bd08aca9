// The lower-row patterns of five dice, one row per throw that matters.
#include "play/patterns.h"

#include <QList>
#include <QTest>

#include <algorithm>
#include <array>

using dolmix::PatternScores;

class PatternsTest : public QObject {
    Q_OBJECT

private slots:
    void evaluatesSortedDice_data();
    void evaluatesSortedDice();
};

void PatternsTest::evaluatesSortedDice_data()
{
    QTest::addColumn<QList<int>>("dice");  // as thrown, in any order
    QTest::addColumn<int>("threeKind");
    QTest::addColumn<int>("fourKind");
    QTest::addColumn<int>("fullHouse");
    QTest::addColumn<int>("shortStraight");
    QTest::addColumn<int>("longStraight");
    QTest::addColumn<int>("fiveKind");

    // Five equal dice count in every row of equal values, the full house included.
    QTest::newRow("3-3-3-3-3") << QList<int>{3, 3, 3, 3, 3} << 15 << 15 << 25 << 0 << 0 << 50;
    QTest::newRow("6-6-6-6-6") << QList<int>{6, 6, 6, 6, 6} << 30 << 30 << 25 << 0 << 0 << 50;
    QTest::newRow("1-1-1-1-1") << QList<int>{1, 1, 1, 1, 1} << 5 << 5 << 25 << 0 << 0 << 50;

    // Four equal: the odd die below or above the four.
    QTest::newRow("6-6-1-6-6") << QList<int>{6, 6, 1, 6, 6} << 25 << 25 << 0 << 0 << 0 << 0;
    QTest::newRow("1-1-6-1-1") << QList<int>{1, 1, 6, 1, 1} << 10 << 10 << 0 << 0 << 0 << 0;

    // Three equal at the low end, in the middle and at the high end of the sorted dice.
    QTest::newRow("2-2-2-4-6") << QList<int>{4, 2, 6, 2, 2} << 16 << 0 << 0 << 0 << 0 << 0;
    QTest::newRow("1-3-3-3-5") << QList<int>{3, 5, 3, 1, 3} << 15 << 0 << 0 << 0 << 0 << 0;
    QTest::newRow("1-2-5-5-5") << QList<int>{5, 1, 5, 2, 5} << 18 << 0 << 0 << 0 << 0 << 0;

    // A full house with the pair below or above the three.
    QTest::newRow("5-2-5-2-5") << QList<int>{5, 2, 5, 2, 5} << 19 << 0 << 25 << 0 << 0 << 0;
    QTest::newRow("4-4-4-6-6") << QList<int>{6, 4, 4, 6, 4} << 24 << 0 << 25 << 0 << 0 << 0;
    // Two pairs, the odd die above or between them, are neither a full house nor three equal.
    QTest::newRow("2-2-3-3-5") << QList<int>{3, 2, 5, 2, 3} << 0 << 0 << 0 << 0 << 0 << 0;
    QTest::newRow("2-2-4-6-6") << QList<int>{6, 2, 4, 6, 2} << 0 << 0 << 0 << 0 << 0 << 0;

    // Runs of five.
    QTest::newRow("1-2-3-4-5") << QList<int>{5, 3, 1, 4, 2} << 0 << 0 << 0 << 30 << 40 << 0;
    QTest::newRow("2-3-4-5-6") << QList<int>{6, 2, 5, 3, 4} << 0 << 0 << 0 << 30 << 40 << 0;

    // Runs of four, with the fifth die apart, doubling one inside the run, or at either end.
    QTest::newRow("1-2-3-4-6") << QList<int>{6, 4, 3, 2, 1} << 0 << 0 << 0 << 30 << 0 << 0;
    QTest::newRow("1-3-4-5-6") << QList<int>{1, 3, 4, 5, 6} << 0 << 0 << 0 << 30 << 0 << 0;
    QTest::newRow("1-1-2-3-4") << QList<int>{2, 1, 4, 1, 3} << 0 << 0 << 0 << 30 << 0 << 0;
    QTest::newRow("2-3-3-4-5") << QList<int>{3, 5, 2, 3, 4} << 0 << 0 << 0 << 30 << 0 << 0;
    QTest::newRow("3-4-5-6-6") << QList<int>{6, 3, 6, 5, 4} << 0 << 0 << 0 << 30 << 0 << 0;

    // Three steps of one, but the gap of two splits them: no four in a row.
    QTest::newRow("1-2-3-5-6") << QList<int>{1, 2, 3, 5, 6} << 0 << 0 << 0 << 0 << 0 << 0;
    QTest::newRow("1-2-4-5-6") << QList<int>{6, 5, 4, 2, 1} << 0 << 0 << 0 << 0 << 0 << 0;
    // Three in a row and no more.
    QTest::newRow("1-1-2-3-5") << QList<int>{1, 2, 1, 5, 3} << 0 << 0 << 0 << 0 << 0 << 0;
    QTest::newRow("2-3-4-6-6") << QList<int>{2, 6, 3, 6, 4} << 0 << 0 << 0 << 0 << 0 << 0;

    // Nothing at all.
    QTest::newRow("1-1-2-4-6") << QList<int>{6, 1, 4, 1, 2} << 0 << 0 << 0 << 0 << 0 << 0;
}

void PatternsTest::evaluatesSortedDice()
{
    QFETCH(QList<int>, dice);
    QFETCH(int, threeKind);
    QFETCH(int, fourKind);
    QFETCH(int, fullHouse);
    QFETCH(int, shortStraight);
    QFETCH(int, longStraight);
    QFETCH(int, fiveKind);
    QCOMPARE(dice.size(), 5);

    std::array<int, 5> sorted{};
    std::copy(dice.cbegin(), dice.cend(), sorted.begin());
    std::sort(sorted.begin(), sorted.end());
    const PatternScores scores = dolmix::evaluatePatterns(sorted);

    QCOMPARE(scores.threeKind, threeKind);
    QCOMPARE(scores.fourKind, fourKind);
    QCOMPARE(scores.fullHouse, fullHouse);
    QCOMPARE(scores.shortStraight, shortStraight);
    QCOMPARE(scores.longStraight, longStraight);
    QCOMPARE(scores.fiveKind, fiveKind);
}

QTEST_APPLESS_MAIN(PatternsTest)

#include "patterns_test.moc"
