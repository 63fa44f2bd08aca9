#pragma once

#include "access/keyboard.h"
#include "board/board.h"
#include "play/game.h"
#include "window/accessible_control.h"
#include "window/board_view.h"

#include <QAccessible>
#include <QPointer>
#include <QWidget>
#include <array>
#include <functional>
#include <optional>

namespace dolmix {

// The game's only window. It draws the labels and face pictures itself through its board view and
// owns a real widget for each button, option and text box; it shows what the board holds and
// hands every click to the game. It decides nothing itself.
class MainWindow final : public QWidget, private QAccessible::ActivationObserver {
    Q_OBJECT
public:
    explicit MainWindow(Game& game);
    ~MainWindow() override;

    // Shows the window with the board as the game holds it.
    void open();

    // The widget of a button, option or text box; none for the controls the window draws.
    QWidget* widgetFor(ControlId id) const { return widgets_[id.index]; }
    // What the window last showed of a control.
    const ControlState& shown(ControlId id) const { return shown_[id.index]; }
    const ShownControls& shownControls() const { return shown_; }
    const Game& game() const { return game_; }

    // A click on a control by other means than the mouse, as assistive technology presses it.
    void press(ControlId id) { deliverClick(id); }

    // The die or sheet cell under the keyboard while it is in the board; none while the keyboard
    // is among the buttons, options and boxes.
    std::optional<ControlId> keyboardFocus() const { return keyboard_.focused(game_.state()); }

    // How many controls the last operation had to update; the rest were left alone.
    int lastUpdateCount() const { return lastUpdateCount_; }

    // The object through which assistive technology sees a windowless control; made when first asked.
    QAccessibleInterface* accessibleControl(ControlId id);
    bool isAccessibleControl(ControlId id, const QAccessibleInterface* candidate) const;
    // What the last click did, in words, and the object that shows them to assistive technology.
    const QString& announcement() const { return announcement_; }
    QAccessibleInterface* announcementAccessible();

    // Where changes are announced to assistive technology; Qt's accessibility by default, and then
    // only while assistive technology listens. Another announcer hears every change.
    void setAnnouncer(Announcer announcer) { announcer_ = std::move(announcer); }

signals:
    // The game asked to end the program; the application decides what ending means.
    void quitRequested();
    // The window has been painted for the first time; work that can wait may start now.
    void firstFrameShown();

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void build();
    QWidget* makeWidget(ControlId id);
    void deliverClick(ControlId id);
    bool takeBoardKey(const QKeyEvent& event);
    void onKey(Key key);
    void showKeyboardMove(std::optional<ControlId> before);
    void applyBoardChanges(const ChangeSet& changes);
    void applyWidget(ControlId id, const ControlState& state, const ControlState* shownBefore = nullptr);
    void followTheGameAloud();
    static void sayOnWidget(QWidget* widget, const AccessibleControl& words);
    void announce(QAccessibleEvent& event);
    void tellWhatTheClickDid(const ClickOutcome& outcome);
    void accessibilityActiveChanged(bool active) override;

    Game& game_;
    BoardView view_;
    std::array<QWidget*, controlCount> widgets_{};
    ShownControls shown_{};
    std::array<QAccessible::Id, layout::firstCommand> accessibleIds_{};
    QAccessible::Id announcementId_ = 0;
    QString announcement_;
    std::optional<ControlId> pressed_;
    BoardKeyboard keyboard_;
    QPointer<QWidget> returnTo_;  // the widget that had the focus before the keyboard went into the board
    int lastUpdateCount_ = 0;
    bool opened_ = false;
    bool painted_ = false;
    Announcer announcer_;
    // What each control that follows the game last said to assistive technology, to announce
    // what a click changes; valid only while someone listens.
    std::array<AccessibleControl, controlCount> spoken_{};
    bool spokenValid_ = false;
};

}  // namespace dolmix
