// What a screen reader hears of each control and where the keys move, worked out by the core
// alone: the window and the page only pass these words and moves on.
#include "access/keyboard.h"
#include "access/words.h"
#include "play/game.h"
#include "tests/same_draw.h"

#include <QTest>

#include <array>
#include <deque>
#include <string>

using namespace dolmix;

namespace {

// Plays the clicks named in `clicks`, separated by blanks, on a game whose dice all show three.
void play(Game& game, const QString& clicks)
{
    // Each blank-separated name is one click by control name; empty parts are skipped, so an empty
    // string plays nothing.
    for (const QString& name : clicks.split(u' ', Qt::SkipEmptyParts))
        game.click(std::string_view(name.toStdString()));
}

// Scores every category of player 1, one throw each: the end of a game of one.
constexpr const char* wholeGameOfOne =
    "Command1 ykk Command1 kak Command1 kol Command1 nel Command1 vii Command1 kuu Command1 ks1 "
    "Command1 ns1 Command1 tk1 Command1 ls1 Command1 ps1 Command1 dx1 Command1 hv1";

// Two players score every category in turn, one throw each, but for player 2's Hätävara.
QString wholeGameOfTwoButTheLastScore()
{
    // Option2 comes first because a player count can only be chosen before the first throw.
    QStringList clicks{QStringLiteral("Option2")};
    for (int row = 1; row <= sheetRows; ++row)
        for (int player = 1; player <= 2; ++player)
            if (isScoreRow(row))
                clicks << QStringLiteral("Command1") << QString::fromLatin1(nameOf(sheetCell(row, player)).data(), static_cast<qsizetype>(nameOf(sheetCell(row, player)).size()));
    // Rows run outermost, so the two players alternate and player 2's cell of the last score row
    // comes last; dropping " hv2" leaves its Command1, so player 2 has thrown and only that score
    // remains.
    return clicks.join(u' ').chopped(QStringLiteral(" hv2").size());
}

// Every die shows three, but for the faces a test asks for next.
class ThreesUnlessTold final : public RandomSource {
public:
    void tell(const QString& faces)
    {
        for (const QString& face : faces.split(u' ', Qt::SkipEmptyParts))
            faces_.push_back(face.toInt());
    }
    double next() override
    {
        // Queued faces are used first, in order; once the queue is empty, every draw is a three.
        int face = 3;
        if (!faces_.empty()) {
            face = faces_.front();
            faces_.pop_front();
        }
        return drawOfFace(face);
    }

private:
    std::deque<int> faces_;
};

}  // namespace

// Lets the QTest data columns below hold SpokenRole and Outcome values.
Q_DECLARE_METATYPE(SpokenRole)
Q_DECLARE_METATYPE(Outcome)

class AccessTest : public QObject {
    Q_OBJECT

private slots:
    // What each kind of click did, and the one text a screen reader speaks for it at once.
    void eachClickIsToldInOneText_data()
    {
        QTest::addColumn<QString>("clicks");
        // Faces are queued only after the earlier clicks have played, so they reach only the last
        // click's throw.
        QTest::addColumn<QString>("faces");  // of the last click's throw; every other die shows three
        QTest::addColumn<QString>("control");
        QTest::addColumn<Outcome>("outcome");
        QTest::addColumn<QString>("words");

        // Drops the final throw and the hv1 score, so a test can add its own Command1 and then
        // score hv1 as the game's last cell.
        const QString allButChance = QString(wholeGameOfOne).chopped(QStringLiteral(" Command1 hv1").size());
        QTest::newRow("a die before the game's first throw") << "" << "" << "Label1" << Outcome::Ignored << "";
        QTest::newRow("a caption") << "Command1" << "" << "Label7" << Outcome::Ignored << "";
        QTest::newRow("a cell of a player not in turn") << "Option2 Command1" << "" << "yk2" << Outcome::Ignored << "";
        QTest::newRow("a scored cell") << "Command1 kol Command1" << "" << "kol" << Outcome::Ignored << "";
        // With no earlier click, the throw takes all five queued faces in order.
        QTest::newRow("first throw") << "" << "2 4 5 1 2" << "Command1" << Outcome::Thrown << "Heitto 1: 2, 4, 5, 1, 2";
        // Only die 4 was released, so only one draw is taken: the 6 lands on die 4 and the kept
        // dice still show 3.
        QTest::newRow("a throw of the released die") << "Command1 Label4" << "6" << "Command1" << Outcome::Thrown
                                                     << "Heitto 2: 3, 3, 3, 6, 3";
        // No die was released, so the counter stays at 1 even though the outcome is still Thrown.
        QTest::newRow("a press with every die kept") << "Command1" << "" << "Command1" << Outcome::Thrown
                                                     << "Heitto 1: 3, 3, 3, 3, 3";
        // After three throws the counter stays at 3; the press still reports Thrown and says the
        // dice again.
        QTest::newRow("a fourth press throws nothing") << "Command1 Label1 Command1 Label1 Command1" << "" << "Command1"
                                                       << Outcome::Thrown << "Heitto 3: 3, 3, 3, 3, 3";
        QTest::newRow("release") << "Command1" << "" << "Label2" << Outcome::DieReleased << "Noppa 2 vapautettu";
        QTest::newRow("keep again") << "Command1 Label2" << "" << "Label2" << Outcome::DieKept << "Noppa 2: 3";
        QTest::newRow("a die after the third throw") << "Command1 Label1 Command1 Label1 Command1" << "" << "Label2"
                                                     << Outcome::Ignored
                                                     << "";
        // Option2 makes two players, so scoring passes the turn to player 2; five threes give 15.
        QTest::newRow("score, next player") << "Option2 Command1" << "" << "kol" << Outcome::Scored
                                            << "Kolmoset kirjattu 15. Pelaajan 2 vuoro.";
        // A game of one keeps the turn with player 1, and with all threes this row scores 0.
        QTest::newRow("score a zero, same player") << "Command1" << "" << "ps1" << Outcome::Scored
                                                   << "Pitkä suora kirjattu 0. Pelaajan 1 vuoro.";
        // While a die is released, a score click is ignored.
        QTest::newRow("score with a die released") << "Command1 Label1" << "" << "hv1" << Outcome::Ignored << "";
        // A game of one ends with 135 and the best score takes that value.
        QTest::newRow("the last score") << allButChance + " Command1" << "" << "hv1" << Outcome::GameEnded
                                        << "Hätävara kirjattu 15. Peli päättyi. Pelaaja 1: 135. Paras tulos 135.";
        QTest::newRow("the end of a game of two") << wholeGameOfTwoButTheLastScore() << "" << "hv2" << Outcome::GameEnded
                                                  << "Hätävara kirjattu 15. Peli päättyi. Pelaaja 1: 135. Pelaaja 2: 135. "
                                                     "Paras tulos 135.";
        QTest::newRow("new game") << "Option2 Command1 kol" << "" << "Command2" << Outcome::NewGame
                                  << "Uusi peli. Pelaajan 1 vuoro.";
        QTest::newRow("player count") << "" << "" << "Option3" << Outcome::PlayersChosen << "";
        QTest::newRow("player count after a throw") << "Command1" << "" << "Option3" << Outcome::Ignored << "";
        // Quit reports its outcome but changes no control, as the check on result.changes below
        // expects.
        QTest::newRow("quit") << "Command1" << "" << "Command3" << Outcome::Quit << "";
        QTest::newRow("throw once the game is over") << QString(wholeGameOfOne) << "" << "Command1" << Outcome::Ignored
                                                     << "";
    }
    void eachClickIsToldInOneText()
    {
        QFETCH(QString, clicks);
        QFETCH(QString, faces);
        QFETCH(QString, control);
        QFETCH(Outcome, outcome);
        QFETCH(QString, words);
        ThreesUnlessTold random;
        Game game(random);
        play(game, clicks);
        // Faces are queued after play, so the earlier clicks drew only threes.
        random.tell(faces);
        // A copy of the board is kept to prove that an ignored click changes nothing.
        const Board before = game.board();
        const ClickResult result = game.click(std::string_view(control.toStdString()));
        QCOMPARE(result.outcome.kind, outcome);
        QCOMPARE(QString::fromStdString(clickWords(result.outcome)), words);
        // A click changes controls exactly when it is neither ignored nor a quit.
        QCOMPARE(result.changes.none(), outcome == Outcome::Ignored || outcome == Outcome::Quit);
        if (outcome == Outcome::Ignored)
            QVERIFY(game.board() == before);
    }

    void eachControlSaysWhatItShows_data()
    {
        QTest::addColumn<QString>("clicks");
        QTest::addColumn<QString>("control");
        QTest::addColumn<SpokenRole>("role");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("description");
        QTest::addColumn<bool>("checked");
        QTest::addColumn<bool>("released");

        const SpokenRole die = SpokenRole::Die;
        const SpokenRole cell = SpokenRole::ScoreCell;
        // No throw has happened yet, so the die reads 6 rather than a drawn three.
        QTest::newRow("die at the opening") << "" << "Label1" << die << "Noppa 1, 6" << "6" << false << false;
        QTest::newRow("die thrown") << "Command1" << "Label5" << die << "Noppa 5, 3" << "3" << false << false;
        QTest::newRow("die released") << "Command1 Label2" << "Label2" << die << "Noppa 2, vapautettu" << "vapautettu"
                                       << false << true;
        QTest::newRow("open cell in turn") << "" << "ykk" << cell << "Ykköset, pelaaja 1, vuorossa" << "vuorossa" << false
                                           << false;
        QTest::newRow("suggestion") << "Command1" << "kol" << cell << "Kolmoset, pelaaja 1, vuorossa, ehdotus 15"
                                    << "vuorossa, ehdotus 15" << false << false;
        QTest::newRow("zero suggestion") << "Command1" << "ykk" << cell << "Ykköset, pelaaja 1, vuorossa, ehdotus 0"
                                         << "vuorossa, ehdotus 0" << false << false;
        // Without Option2 the game has one player, so player 2's cells are out of the game.
        QTest::newRow("player not in the game") << "" << "yk2" << cell << "Ykköset, pelaaja 2, ei pelissä" << "ei pelissä"
                                                << false << false;
        QTest::newRow("another player's open cell") << "Option2" << "yk2" << cell << "Ykköset, pelaaja 2, vapaa"
                                                    << "vapaa" << false << false;
        // Once scored, a cell reads as checked, and the turn has moved to player 2.
        QTest::newRow("scored cell, the turn passed on")
            << "Option2 Command1 kol" << "kol" << cell << "Kolmoset, pelaaja 1, kirjattu 15" << "kirjattu 15" << true << false;
        QTest::newRow("cell of a player not in the game, later")
            << "Option2 Command1 kol Command1" << "ko3" << cell << "Kolmoset, pelaaja 3, ei pelissä" << "ei pelissä" << false
            << false;
        QTest::newRow("scored lower row") << "Command1 hv1" << "hv1" << cell << "Hätävara, pelaaja 1, kirjattu 15"
                                          << "kirjattu 15" << true << false;
        QTest::newRow("upper total") << "Command1 kol" << "YlaYht" << SpokenRole::Text << "Yläkerta, pelaaja 1, 15"
                                     << "15" << false << false;
        QTest::newRow("grand total, empty") << "" << "summa2" << SpokenRole::Text << "Summa, pelaaja 2" << "" << false
                                            << false;
        QTest::newRow("row caption") << "" << "Label7" << SpokenRole::Text << "Ykköset" << "" << false << false;
        // The throw counter's words stay empty even after a throw.
        QTest::newRow("throw counter, never shown") << "Command1" << "Label6" << SpokenRole::Text << "" << "" << false
                                                    << false;
        QTest::newRow("face picture") << "" << "Image6" << SpokenRole::Picture << "" << "" << false << false;
        QTest::newRow("throw button") << "" << "Command1" << SpokenRole::Button << "Heitä"
                                      << "pelaajan 1 vuoro. F6: nopat ja pöytäkirja" << false << false;
        // Option3 makes three players, so scoring kol passes the turn to player 2.
        QTest::newRow("throw button, turn passed") << "Option3 Command1 kol" << "Command1" << SpokenRole::Button
                                                   << "Heitä" << "pelaajan 2 vuoro. F6: nopat ja pöytäkirja" << false
                                                   << false;
        QTest::newRow("throw button, game over") << wholeGameOfOne << "Command1" << SpokenRole::Button << "Heitä"
                                                 << "peli päättyi. F6: nopat ja pöytäkirja" << false << false;
        QTest::newRow("option") << "" << "Option2" << SpokenRole::Option << "2 pelaajaa" << "" << false << false;
        // Before any game ends, the box has no score to add to its name.
        QTest::newRow("best score, none yet") << "" << "Text1" << SpokenRole::TextBox << "Paras tulos" << "" << false
                                              << false;
        QTest::newRow("best score") << wholeGameOfOne << "Text1" << SpokenRole::TextBox << "Paras tulos, 135" << "135"
                                    << false << false;
        QTest::newRow("best score's caption") << "" << "Text2" << SpokenRole::TextBox << "Paras tulos" << "" << false
                                              << false;
    }
    void eachControlSaysWhatItShows()
    {
        QFETCH(QString, clicks);
        QFETCH(QString, control);
        QFETCH(SpokenRole, role);
        QFETCH(QString, name);
        QFETCH(QString, description);
        QFETCH(bool, checked);
        QFETCH(bool, released);
        // SameDraw::face(3) makes every throw show threes, so the expected scores are multiples of
        // three.
        SameDraw random = SameDraw::face(3);
        Game game(random);
        play(game, clicks);
        // Dereferenced unchecked, so each row's control name must exist.
        const ControlId id = *findControl(control.toStdString());
        const ControlWords words = describeControl(game.board(), game.state(), id);
        QCOMPARE(words.role, role);
        QCOMPARE(QString::fromStdString(words.name), name);
        QCOMPARE(QString::fromStdString(words.description), description);
        QCOMPARE(words.checked, checked);
        QCOMPARE(words.released, released);
        // Only dice and score cells can be pressed.
        QCOMPARE(words.pressable, role == SpokenRole::Die || role == SpokenRole::ScoreCell);
    }

    // The front ends announce changes only for the controls that follow the game: every control
    // whose words change in a game must be one of them, and each of them must change at least once.
    void onlyTheControlsThatFollowTheGameChangeTheirWords()
    {
        SameDraw random = SameDraw::face(3);
        Game game(random);
        // Name, description and both flags are joined with '|' so that a change in any one of them
        // counts.
        const auto said = [&](ControlId id) {
            const ControlWords words = describeControl(game.board(), game.state(), id);
            return words.name + '|' + words.description + (words.checked ? "|checked" : "") + (words.released ? "|released" : "");
        };
        std::array<std::string, controlCount> before;
        std::array<bool, controlCount> changed{};
        for (const ControlId id : allControls)
            before[id.index] = said(id);
        // Three players, a release and a keep, and scores by each player come before a whole game
        // of one, so most kinds of words get a chance to change.
        const QString clicks = QStringLiteral("Option3 Command1 Label1 Label1 kol Command1 yk2 Command1 hv3 ") + wholeGameOfOne;
        // No part is empty here, so SkipEmptyParts is not needed.
        for (const QString& name : clicks.split(u' ')) {
            game.click(std::string_view(name.toStdString()));
            for (const ControlId id : allControls) {
                const std::string now = said(id);
                // Each step compares with the words after the previous click, so any change during
                // the game is recorded.
                changed[id.index] = changed[id.index] || now != before[id.index];
                before[id.index] = now;
            }
        }
        // A control that follows the game must change, unless it is a sheet cell; any other
        // control must never change.
        for (const ControlId id : allControls)
            QVERIFY2(changed[id.index] == followsTheGame(id) || (followsTheGame(id) && isSheetCell(id)), nameOf(id).data());
        // These three must change, so the test cannot pass just because nothing changed.
        QVERIFY(changed[control::bestScoreBox.index] && changed[control::throwButton.index] && changed[dieLabel(5).index]);
    }

    // Key names read from scenario files and sent to drivers come back as the same key.
    void keyNamesRoundTrip()
    {
        // Each of these names maps to a key, and the key maps back to the same spelling.
        for (const char* name : {"F6", "Shift+F6", "Tab", "Shift+Tab", "Left", "Right", "Up", "Down", "Home", "End",
                                 "space", "Enter", "Escape"}) {
            const auto key = keyNamed(name);
            QVERIFY2(key, name);
            QCOMPARE(nameOfKey(*key), std::string_view(name));
        }
        // Unknown names give no key.
        QVERIFY(!keyNamed("Insert"));
        // Names are case-sensitive: F6 is accepted and f6 is not.
        QVERIFY(!keyNamed("f6"));
    }

    // The keyboard's regions, and a key among the controls left to the toolkit.
    void theRegionsGoRoundBothWays()
    {
        SameDraw random = SameDraw::face(3);
        Game game(random);
        BoardKeyboard keyboard;
        // The keyboard starts among the controls, outside the board, with nothing in the board
        // focused.
        QCOMPARE(keyboard.region(), Region::Controls);
        QVERIFY(!keyboard.focused(game.state()));
        // Space and Left are not handled here and are left to the toolkit, while Escape still
        // presses quit.
        QVERIFY(!keyboard.key(Key::Space, game.state()).handled);
        QVERIFY(!keyboard.key(Key::Left, game.state()).handled);
        QCOMPARE(keyboard.key(Key::Escape, game.state()).press, control::quitButton);
        // Shift+F6 moves backwards: from the controls to the sheet, then to the dice.
        keyboard.key(Key::ShiftF6, game.state());
        QCOMPARE(keyboard.region(), Region::Sheet);
        keyboard.key(Key::ShiftF6, game.state());
        QCOMPARE(keyboard.region(), Region::Dice);
        QCOMPARE(keyboard.key(Key::Escape, game.state()).press, control::quitButton);
        // leaveBoard returns to the controls from any region.
        keyboard.leaveBoard();
        QCOMPARE(keyboard.region(), Region::Controls);
    }

    // Tab's stops come from the board; a control that is not a stop starts from the ends.
    void tabStopsFollowTheBoard()
    {
        SameDraw random = SameDraw::face(3);
        Game game(random);
        // Forward from the throw button comes option 1; backward wraps round to the best score's
        // caption.
        QCOMPARE(nextTabStop(game.board(), control::throwButton, false), playerCountOption(1));
        QCOMPARE(nextTabStop(game.board(), control::throwButton, true), control::bestScoreCaption);
        // Forward from the last stop wraps round to the throw button.
        QCOMPARE(nextTabStop(game.board(), control::bestScoreCaption, false), control::throwButton);
        // A die is not a tab stop, so forward starts at the first stop and backward at the last.
        QCOMPARE(nextTabStop(game.board(), dieLabel(1), false), control::throwButton);
        QCOMPARE(nextTabStop(game.board(), dieLabel(1), true), control::bestScoreCaption);
        game.click(control::throwButton);  // the options are disabled from the first throw on
        // With the options disabled, forward from the throw button skips them to the new game
        // button.
        QCOMPARE(nextTabStop(game.board(), control::throwButton, false), control::newGameButton);
        QCOMPARE(nextTabStop(game.board(), control::newGameButton, true), control::throwButton);
    }
};

// Runs with no QApplication, since these tests use only the core.
QTEST_APPLESS_MAIN(AccessTest)
#include "access_test.moc"
