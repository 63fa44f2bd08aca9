// The window's keys: Tab by the board's tab order, Enter on a push button, and the dice and the
// sheet reached with F6 and moved over with the arrows, by the core's keyboard rules.
#include "window/keys.h"
#include "window/main_window.h"

#include <QKeyEvent>
#include <QPushButton>
#include <algorithm>

namespace dolmix {

namespace {

// The keys that act inside the board, as they come from the window system. F6, Shift+F6 and Esc
// are the window's shortcuts, which act from anywhere.
std::optional<Key> boardKeyOf(const QKeyEvent& event)
{
    const auto key = keyOfQt(event.key(), event.modifiers());
    if (!key || isWindowShortcut(*key))
        return std::nullopt;
    return key;
}

}  // namespace

bool MainWindow::takeBoardKey(const QKeyEvent& event)
{
    // Tab must be caught before the widget moves the focus on with it.
    if (keyboard_.region() == Region::Controls || !hasFocus())
        return false;
    const auto key = boardKeyOf(event);
    if (key)
        onKey(*key);
    return key.has_value();
}

// Tab follows the board's tab order, as on the page: of the options only the chosen one is a stop.
// Qt's own chain lands on the last option of the group once the group has been disabled and
// enabled again, whichever is chosen.
bool MainWindow::focusNextPrevChild(bool next)
{
    QWidget* focused = focusWidget();
    const auto stop = std::find_if(tabOrder.begin(), tabOrder.end(),
                                   [&](ControlId id) { return widgetFor(id) == focused; });
    if (stop == tabOrder.end())
        return QWidget::focusNextPrevChild(next);
    widgetFor(nextTabStop(game_.board(), *stop, !next))->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

// Enter presses a push button as Space does, as on the page; the buttons leave it to the window.
void MainWindow::keyPressEvent(QKeyEvent* event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && event->modifiers() == Qt::NoModifier) {
        if (auto* button = qobject_cast<QPushButton*>(focusWidget()); button && button->parentWidget() == this) {
            button->click();
            return;
        }
    }
    QWidget::keyPressEvent(event);
}

// The keyboard leaves the board when the focus goes to a widget by other means, a mouse press on
// a button for instance; not when another window is activated, so that it is still there after.
void MainWindow::focusOutEvent(QFocusEvent* event)
{
    const bool windowChange = event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason;
    if (!windowChange && keyboard_.region() != Region::Controls) {
        const auto before = keyboardFocus();
        keyboard_.leaveBoard();
        showKeyboardMove(before);
    }
    QWidget::focusOutEvent(event);
}

void MainWindow::onKey(Key key)
{
    const auto before = keyboardFocus();
    if (keyboard_.region() == Region::Controls && (key == Key::F6 || key == Key::ShiftF6)) {
        QWidget* focused = focusWidget();
        returnTo_ = focused && focused != this ? focused : nullptr;
    }
    const KeyOutcome outcome = keyboard_.key(key, game_.state());
    if (outcome.press)
        deliverClick(*outcome.press);
    if (!outcome.moved)
        return;
    if (keyboard_.region() == Region::Controls) {
        QWidget* target = returnTo_;
        if (!target || !target->isEnabled() || !target->isVisible())
            target = widgetFor(nextTabStop(game_.board(), control::bestScoreCaption, false));
        target->setFocus(Qt::TabFocusReason);
    } else {
        setFocus(Qt::OtherFocusReason);
    }
    showKeyboardMove(before);
}

// Moves the focus mark and tells assistive technology which die or cell now has the focus.
void MainWindow::showKeyboardMove(std::optional<ControlId> before)
{
    const auto now = keyboardFocus();
    if (before == now)
        return;
    if (before)
        update(rectOf(*before));
    if (now) {
        update(rectOf(*now));
        if (QAccessible::isActive() || announcer_) {
            QAccessibleEvent event(accessibleControl(*now), QAccessible::Focus);
            announce(event);
        }
    }
}

}  // namespace dolmix
