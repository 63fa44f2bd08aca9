// A screen reader's view of the window: every control a person uses has a Finnish name, followed
// by what the window shows on it; dice and score cells can be pressed, and changes are announced
// as the events Qt's AT-SPI bridge passes on.
#include "board/controls.h"
#include "play/game.h"
#include "tests/same_draw.h"
#include "window/main_window.h"

#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QTest>

using namespace dolmix;

namespace {

// The control whose name is this fixed Finnish name, alone or followed by ", " and a value.
QAccessibleInterface* findByName(QAccessibleInterface* root, const QString& name)
{
    for (int i = 0; i < root->childCount(); ++i) {
        QAccessibleInterface* child = root->child(i);
        if (!child)
            continue;
        const QString childName = child->text(QAccessible::Name);
        if (childName == name || childName.startsWith(name + QStringLiteral(", ")))
            return child;
        if (QAccessibleInterface* inside = findByName(child, name))
            return inside;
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
        QTest::addColumn<QString>("spoken");
        QTest::addColumn<int>("role");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("action");
        const QString press = QAccessibleActionInterface::pressAction();
        const QString toggle = QAccessibleActionInterface::toggleAction();
        QTest::newRow("die, showing six at the opening")
            << "Noppa 3" << "Noppa 3, 6" << int(QAccessible::Button) << "6" << press;
        QTest::newRow("open cell of the player in turn")
            << "Ykköset, pelaaja 1" << "Ykköset, pelaaja 1, vuorossa" << int(QAccessible::Button) << "vuorossa" << press;
        QTest::newRow("cell of a player not in the game")
            << "Hätävara, pelaaja 3" << "Hätävara, pelaaja 3, ei pelissä" << int(QAccessible::Button) << "ei pelissä"
            << press;
        QTest::newRow("total") << "Yläkerta, pelaaja 2" << "Yläkerta, pelaaja 2" << int(QAccessible::StaticText) << ""
                               << QString();
        QTest::newRow("grand total") << "Summa, pelaaja 1" << "Summa, pelaaja 1" << int(QAccessible::StaticText) << ""
                                     << QString();
        QTest::newRow("row caption") << "Kolme samaa" << "Kolme samaa" << int(QAccessible::StaticText) << "" << QString();
        QTest::newRow("throw button") << "Heitä" << "Heitä" << int(QAccessible::Button) << "" << press;
        QTest::newRow("new game") << "Uusi peli" << "Uusi peli" << int(QAccessible::Button) << "" << press;
        QTest::newRow("player count") << "2 pelaajaa" << "2 pelaajaa" << int(QAccessible::RadioButton) << "" << toggle;
        QTest::newRow("best score") << "Paras tulos" << "Paras tulos" << int(QAccessible::EditableText) << "" << QString();
    }
    void controlsHaveFinnishNamesRolesAndValues()
    {
        QFETCH(QString, name);
        QFETCH(QString, spoken);
        QFETCH(int, role);
        QFETCH(QString, value);
        QFETCH(QString, action);
        QAccessibleInterface* control = findByName(root_, name);
        QVERIFY2(control, qPrintable("no control named " + name));
        QCOMPARE(control->text(QAccessible::Name), spoken);
        QCOMPARE(int(control->role()), role);
        QCOMPARE(control->text(QAccessible::Value), value);
        if (!value.isEmpty())
            QCOMPARE(control->text(QAccessible::Description), value);
        const QStringList actions = control->actionInterface() ? control->actionInterface()->actionNames() : QStringList();
        if (action.isEmpty())
            QVERIFY(!actions.contains(QAccessibleActionInterface::pressAction()));
        else
            QVERIFY2(actions.contains(action), qPrintable(actions.join(u',')));
    }

    void theThrowButtonSaysWhoseTurnItIs()
    {
        QCOMPARE(findByName(root_, "Heitä")->text(QAccessible::Description), QStringLiteral("pelaajan 1 vuoro. F6: nopat ja pöytäkirja"));
        press("2 pelaajaa");  // an animated click, like Heitä's
        QTRY_COMPARE(spoken("Ykköset, pelaaja 2"), QStringLiteral("Ykköset, pelaaja 2, vapaa"));
        press("Heitä");
        QTRY_COMPARE(spoken("Kolmoset, pelaaja 1"), QStringLiteral("Kolmoset, pelaaja 1, vuorossa, ehdotus 15"));
        press("Kolmoset, pelaaja 1");
        QCOMPARE(findByName(root_, "Heitä")->text(QAccessible::Description), QStringLiteral("pelaajan 2 vuoro. F6: nopat ja pöytäkirja"));
        QCOMPARE(spoken("Ykköset, pelaaja 2"), QStringLiteral("Ykköset, pelaaja 2, vuorossa"));
        QCOMPARE(spoken("Ykköset, pelaaja 1"), QStringLiteral("Ykköset, pelaaja 1, vapaa"));
        QCOMPARE(spoken("Kolmoset, pelaaja 1"), QStringLiteral("Kolmoset, pelaaja 1, kirjattu 15"));
    }

    void aTurnCanBePlayedByPressActionsAlone()
    {
        press("Heitä");  // a push button's press is an animated click that lands a moment later
        QTRY_COMPARE(spoken("Noppa 1"), QStringLiteral("Noppa 1, 3"));
        QCOMPARE(findByName(root_, "Kolmoset, pelaaja 1")->text(QAccessible::Value),
                 QStringLiteral("vuorossa, ehdotus 15"));

        press("Noppa 2");
        QCOMPARE(spoken("Noppa 2"), QStringLiteral("Noppa 2, vapautettu"));
        press("Noppa 2");
        QCOMPARE(spoken("Noppa 2"), QStringLiteral("Noppa 2, 3"));

        QAccessibleInterface* threes = findByName(root_, "Kolmoset, pelaaja 1");
        QVERIFY(threes->state().checkable);
        QVERIFY(!threes->state().checked);
        press("Kolmoset, pelaaja 1");
        QVERIFY(threes->state().checked);
        QCOMPARE(threes->text(QAccessible::Value), QStringLiteral("kirjattu 15"));
        QCOMPARE(spoken("Yläkerta, pelaaja 1"), QStringLiteral("Yläkerta, pelaaja 1, 15"));
        QCOMPARE(spoken("Bonus, pelaaja 1"), QStringLiteral("Bonus, pelaaja 1, 0"));
        QCOMPARE(spoken("Summa, pelaaja 1"), QStringLiteral("Summa, pelaaja 1, 15"));
        QCOMPARE(spoken("Paras tulos"), QStringLiteral("Paras tulos, 15"));
        QCOMPARE(findByName(root_, "Paras tulos")->text(QAccessible::Value), QStringLiteral("15"));
        QCOMPARE(spoken("Noppa 1"), QStringLiteral("Noppa 1, vapautettu"));
    }

    void pressingWhatTheRulesRefuseChangesNothing()
    {
        press("Noppa 1");  // before the first throw
        QCOMPARE(spoken("Noppa 1"), QStringLiteral("Noppa 1, 6"));
        press("Ykköset, pelaaja 2");
        QCOMPARE(spoken("Ykköset, pelaaja 2"), QStringLiteral("Ykköset, pelaaja 2, ei pelissä"));
        QVERIFY(announced_.empty());
    }

    void changesAreAnnouncedAsEventsTheBridgePublishes()
    {
        press("Heitä");
        QTRY_VERIFY(wasAnnounced(QAccessible::NameChanged, "Kolmoset, pelaaja 1"));
        QVERIFY(wasAnnounced(QAccessible::DescriptionChanged, "Kolmoset, pelaaja 1"));
        QVERIFY(!wasAnnounced(QAccessible::NameChanged, "Kolmoset, pelaaja 2"));
        QVERIFY(wasAnnounced(QAccessible::NameChanged, "Noppa 5"));  // from six to three
        announced_.clear();
        announcedBy_.clear();
        press("Noppa 2");
        QVERIFY(wasAnnounced(QAccessible::NameChanged, "Noppa 2"));
        QVERIFY(!wasAnnounced(QAccessible::NameChanged, "Noppa 1"));
        press("Noppa 2");
        press("Kolmoset, pelaaja 1");
        QVERIFY(wasAnnounced(QAccessible::StateChanged, "Kolmoset, pelaaja 1"));
        QVERIFY(wasAnnounced(QAccessible::NameChanged, "Yläkerta, pelaaja 1"));
        QVERIFY(wasAnnounced(QAccessible::NameChanged, "Summa, pelaaja 1"));
        // The bridge drops a value change of a control without a numeric value: none is sent.
        QVERIFY(std::find(announced_.begin(), announced_.end(), QAccessible::ValueChanged) == announced_.end());
    }

    // What a press did is told once, at once, as a notification of the window shown with its words
    // as its name; a press that the control tells itself, or that does nothing, shows none.
    void eachPressIsToldOnceAsANotification()
    {
        QStringList told;
        window_->setAnnouncer([&](QAccessibleEvent& event) {
            QAccessibleInterface* object = event.accessibleInterface();
            if (object->role() != QAccessible::Notification)
                return;
            QCOMPARE(event.type(), QAccessible::ObjectShow);
            QCOMPARE(object->parent(), root_);
            QCOMPARE(root_->child(root_->indexOfChild(object)), object);
            told << object->text(QAccessible::Name);
        });
        // Buttons and options take a press as an animated click, which comes a moment later.
        const auto tells = [&](const char* name, const QString& words) {
            told.clear();
            press(name);
            const QStringList expected = words.isEmpty() ? QStringList() : QStringList{words};
            if (words.isEmpty())
                QTest::qWait(300);
            QTRY_COMPARE(told, expected);
        };
        tells("2 pelaajaa", {});
        tells("Noppa 1", {});  // nothing to hold before the first throw
        tells("Heitä", QStringLiteral("Heitto 1: 3, 3, 3, 3, 3"));
        tells("Noppa 2", QStringLiteral("Noppa 2 vapautettu"));
        tells("Noppa 2", QStringLiteral("Noppa 2: 3"));
        tells("Kolmoset, pelaaja 1", QStringLiteral("Kolmoset kirjattu 15. Pelaajan 2 vuoro."));
        tells("Uusi peli", QStringLiteral("Uusi peli. Pelaajan 1 vuoro."));
    }

    // A read-only box reports its text whole: the selection Tab makes, one run of attributes
    // (Orca builds the line it speaks from the runs), and the word at the caret just past the end,
    // at once.
    void theBoxesReportTheirTextWhole()
    {
        auto* caption = static_cast<QLineEdit*>(window_->widgetFor(control::bestScoreCaption));
        caption->selectAll();
        QAccessibleTextInterface* text = QAccessible::queryAccessibleInterface(caption)->textInterface();
        QVERIFY(text);
        const int length = text->characterCount();
        QCOMPARE(length, 11);
        int start = -1;
        int end = -1;
        QCOMPARE(text->selectionCount(), 1);
        text->selection(0, &start, &end);
        QCOMPARE(text->text(start, end), QStringLiteral("Paras tulos"));
        text->attributes(length - 1, &start, &end);
        QCOMPARE(std::pair(start, end), std::pair(0, length));
        QCOMPARE(text->textAtOffset(length, QAccessible::WordBoundary, &start, &end), QStringLiteral("tulos"));
        QCOMPARE(std::pair(start, end), std::pair(6, length));
        QCOMPARE(text->textAfterOffset(length, QAccessible::WordBoundary, &start, &end), QString());
    }

    // Face pictures appearing and vanishing are told too.
    void facesAreAnnounced()
    {
        const auto countFromPictures = [&](QAccessible::Event type) {
            int count = 0;
            for (std::size_t i = 0; i < announced_.size(); ++i)
                count += announced_[i] == type && announcedBy_[i]->role() == QAccessible::Client;
            return count;
        };
        press("Heitä");
        QTRY_COMPARE(spoken("Noppa 1"), QStringLiteral("Noppa 1, 3"));
        // All six faces lie on each die as the window opens; only face three stays.
        QCOMPARE(countFromPictures(QAccessible::ObjectHide), 5 * diceCount);
        QCOMPARE(countFromPictures(QAccessible::ObjectShow), 0);

        announced_.clear();
        announcedBy_.clear();
        press("Noppa 2");
        QCOMPARE(countFromPictures(QAccessible::ObjectHide), 1);
        press("Noppa 2");
        QCOMPARE(countFromPictures(QAccessible::ObjectShow), 1);
    }

    // A press does not move the focus; F6 and the arrows do, and each die the keyboard comes to
    // is announced as focused, and reported as the window's focused child.
    void theKeyboardFocusOnTheBoardIsAnnounced()
    {
        press("Heitä");
        QTRY_COMPARE(spoken("Noppa 1"), QStringLiteral("Noppa 1, 3"));
        QWidget* focusBefore = QApplication::focusWidget();
        press("Noppa 1");
        QCOMPARE(QApplication::focusWidget(), focusBefore);
        QVERIFY(findByName(root_, "Noppa 1")->state().focusable);
        QVERIFY(!findByName(root_, "Noppa 1")->state().focused);

        announced_.clear();
        announcedBy_.clear();
        QTest::keyClick(window_.get(), Qt::Key_F6);
        QVERIFY(wasAnnounced(QAccessible::Focus, "Noppa 1"));
        QVERIFY(findByName(root_, "Noppa 1")->state().focused);
        QCOMPARE(root_->focusChild(), findByName(root_, "Noppa 1"));
        QTest::keyClick(window_.get(), Qt::Key_Right);
        QVERIFY(wasAnnounced(QAccessible::Focus, "Noppa 2"));
        QVERIFY(!findByName(root_, "Noppa 1")->state().focused);
        QTest::keyClick(window_.get(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), focusBefore);
        QVERIFY(!findByName(root_, "Noppa 2")->state().focused);
    }

private:
    void press(const char* name)
    {
        QAccessibleInterface* control = findByName(root_, QString::fromUtf8(name));
        QVERIFY2(control, name);
        control->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    }

    // What a screen reader speaks for the control: its whole name.
    QString spoken(const char* name) const
    {
        QAccessibleInterface* control = findByName(root_, QString::fromUtf8(name));
        return control ? control->text(QAccessible::Name) : QStringLiteral("(no control named %1)").arg(name);
    }

    bool wasAnnounced(QAccessible::Event type, const char* name) const
    {
        for (std::size_t i = 0; i < announced_.size(); ++i) {
            const QAccessibleInterface* source = announcedBy_[i];
            if (announced_[i] != type || !source)
                continue;
            const QString sourceName = source->text(QAccessible::Name);
            const QString wanted = QString::fromUtf8(name);
            if (sourceName == wanted || sourceName.startsWith(wanted + QStringLiteral(", ")))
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
