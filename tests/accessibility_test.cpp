// A screen reader's view of the window: every control a person uses has a Finnish name made from
// what the window shows, dice and score cells can be pressed, and changes are announced.
#include "board/controls.h"
#include "play/game.h"
#include "tests/same_draw.h"
#include "window/main_window.h"

#include <QAccessible>
#include <QApplication>
#include <QTest>

using namespace dolmix;

namespace {

QAccessibleInterface* findByName(QAccessibleInterface* root, const QString& name)
{
    for (int i = 0; i < root->childCount(); ++i) {
        QAccessibleInterface* child = root->child(i);
        if (child && child->text(QAccessible::Name) == name)
            return child;
    }
    return nullptr;
}

}  // namespace

class AccessibilityTest : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        game_ = std::make_unique<Game>(random_);
        window_ = std::make_unique<MainWindow>(*game_);
        // Qt passes announcements on only while a screen reader listens; record them instead.
        window_->setAnnouncer([this](QAccessibleEvent& event) {
            announced_.push_back(event.type());
            announcedBy_.push_back(event.accessibleInterface());
        });
        window_->open();
        QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
        root_ = QAccessible::queryAccessibleInterface(window_.get());
        QVERIFY(root_);
        announced_.clear();
        announcedBy_.clear();
    }
    void cleanup()
    {
        window_.reset();
        game_.reset();
    }

    void controlsHaveFinnishNamesRolesAndValues_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("role");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("action");
        const QString press = QAccessibleActionInterface::pressAction();
        const QString toggle = QAccessibleActionInterface::toggleAction();
        QTest::newRow("die, showing six at the opening") << "Noppa 3" << int(QAccessible::Button) << "6" << press;
        QTest::newRow("score cell") << "Ykköset, pelaaja 1" << int(QAccessible::Button) << "" << press;
        QTest::newRow("lower cell of player 3") << "Hätävara, pelaaja 3" << int(QAccessible::Button) << "" << press;
        QTest::newRow("total") << "Yläkerta, pelaaja 2" << int(QAccessible::StaticText) << "" << QString();
        QTest::newRow("grand total") << "Summa, pelaaja 1" << int(QAccessible::StaticText) << "" << QString();
        QTest::newRow("row caption") << "Kolme samaa" << int(QAccessible::StaticText) << "" << QString();
        QTest::newRow("throw button") << "Heitä" << int(QAccessible::Button) << "" << press;
        QTest::newRow("new game") << "Uusi peli" << int(QAccessible::Button) << "" << press;
        QTest::newRow("player count") << "2 pelaajaa" << int(QAccessible::RadioButton) << "" << toggle;
        QTest::newRow("best score") << "Paras tulos" << int(QAccessible::EditableText) << "" << QString();
    }
    void controlsHaveFinnishNamesRolesAndValues()
    {
        QFETCH(QString, name);
        QFETCH(int, role);
        QFETCH(QString, value);
        QFETCH(QString, action);
        QAccessibleInterface* control = findByName(root_, name);
        QVERIFY2(control, qPrintable("no control named " + name));
        QCOMPARE(int(control->role()), role);
        QCOMPARE(control->text(QAccessible::Value), value);
        const QStringList actions = control->actionInterface() ? control->actionInterface()->actionNames() : QStringList();
        if (action.isEmpty())
            QVERIFY(!actions.contains(QAccessibleActionInterface::pressAction()));
        else
            QVERIFY2(actions.contains(action), qPrintable(actions.join(u',')));
    }

    void aTurnCanBePlayedByPressActionsAlone()
    {
        press("Heitä");  // a push button's press is an animated click that lands a moment later
        QTRY_COMPARE(findByName(root_, "Noppa 1")->text(QAccessible::Value), QStringLiteral("3"));
        QCOMPARE(findByName(root_, "Kolmoset, pelaaja 1")->text(QAccessible::Value), QStringLiteral("15"));

        press("Noppa 2");
        QCOMPARE(findByName(root_, "Noppa 2")->text(QAccessible::Value), QStringLiteral("vapautettu"));
        press("Noppa 2");
        QCOMPARE(findByName(root_, "Noppa 2")->text(QAccessible::Value), QStringLiteral("3"));

        QAccessibleInterface* threes = findByName(root_, "Kolmoset, pelaaja 1");
        QVERIFY(threes->state().checkable);
        QVERIFY(!threes->state().checked);
        press("Kolmoset, pelaaja 1");
        QVERIFY(threes->state().checked);
        QCOMPARE(threes->text(QAccessible::Value), QStringLiteral("15"));
        QCOMPARE(findByName(root_, "Yläkerta, pelaaja 1")->text(QAccessible::Value), QStringLiteral("15"));
        QCOMPARE(findByName(root_, "Paras tulos")->text(QAccessible::Value), QStringLiteral("15"));
    }

    void pressingWhatTheRulesRefuseChangesNothing()
    {
        press("Noppa 1");  // before the first throw
        QCOMPARE(findByName(root_, "Noppa 1")->text(QAccessible::Value), QStringLiteral("6"));
        press("Ykköset, pelaaja 2");
        QCOMPARE(findByName(root_, "Ykköset, pelaaja 2")->text(QAccessible::Value), QString());
    }

    void changesAreAnnounced()
    {
        press("Ykköset, pelaaja 2");
        QVERIFY(announced_.empty());

        press("Heitä");
        QTRY_VERIFY(wasAnnounced(QAccessible::ValueChanged, "Kolmoset, pelaaja 1"));
        QVERIFY(wasAnnounced(QAccessible::ValueChanged, "Noppa 5"));
        QVERIFY(!wasAnnounced(QAccessible::ValueChanged, "Kolmoset, pelaaja 2"));
        press("Noppa 2");
        QVERIFY(wasAnnounced(QAccessible::ValueChanged, "Noppa 2"));
        press("Noppa 2");
        press("Kolmoset, pelaaja 1");
        QVERIFY(wasAnnounced(QAccessible::StateChanged, "Kolmoset, pelaaja 1"));
        QVERIFY(wasAnnounced(QAccessible::ValueChanged, "Yläkerta, pelaaja 1"));
    }

    // Face pictures appearing and vanishing are told, as is the hidden throw counter's new text.
    void facesAndTheThrowCounterAreAnnounced()
    {
        const auto countFromPictures = [&](QAccessible::Event type) {
            int count = 0;
            for (std::size_t i = 0; i < announced_.size(); ++i)
                count += announced_[i] == type && announcedBy_[i]->role() == QAccessible::Client;
            return count;
        };
        press("Heitä");
        QTRY_COMPARE(findByName(root_, "Noppa 1")->text(QAccessible::Value), QStringLiteral("3"));
        // All six faces lie on each die as the window opens; only face three stays.
        QCOMPARE(countFromPictures(QAccessible::ObjectHide), 5 * diceCount);
        QCOMPARE(countFromPictures(QAccessible::ObjectShow), 0);
        QVERIFY(wasAnnounced(QAccessible::NameChanged, "1"));

        announced_.clear();
        announcedBy_.clear();
        press("Noppa 2");
        QCOMPARE(countFromPictures(QAccessible::ObjectHide), 1);
        press("Noppa 2");
        QCOMPARE(countFromPictures(QAccessible::ObjectShow), 1);
    }

    void labelsStillNeverTakeTheKeyboardFocus()
    {
        press("Heitä");
        QTRY_COMPARE(findByName(root_, "Noppa 1")->text(QAccessible::Value), QStringLiteral("3"));
        QWidget* focusBefore = QApplication::focusWidget();
        press("Noppa 1");
        QCOMPARE(QApplication::focusWidget(), focusBefore);
        const QAccessible::State die = findByName(root_, "Noppa 1")->state();
        QVERIFY(!die.focusable);
        QVERIFY(!die.focused);
    }

private:
    void press(const char* name)
    {
        QAccessibleInterface* control = findByName(root_, QString::fromUtf8(name));
        QVERIFY2(control, name);
        control->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    }

    bool wasAnnounced(QAccessible::Event type, const char* name) const
    {
        for (std::size_t i = 0; i < announced_.size(); ++i) {
            const QAccessibleInterface* source = announcedBy_[i];
            if (announced_[i] == type && source && source->text(QAccessible::Name) == QString::fromUtf8(name))
                return true;
        }
        return false;
    }

    SameDraw random_ = SameDraw::face(3);
    std::unique_ptr<Game> game_;
    std::unique_ptr<MainWindow> window_;
    QAccessibleInterface* root_ = nullptr;
    std::vector<QAccessible::Event> announced_;
    std::vector<QAccessibleInterface*> announcedBy_;
};

QTEST_MAIN(AccessibilityTest)
#include "accessibility_test.moc"
