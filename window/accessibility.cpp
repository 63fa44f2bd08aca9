#include "window/accessibility.h"

#include "board/design.h"
#include "play/game.h"
#include "window/accessible_control.h"
#include "window/board_view.h"
#include "window/box_accessible.h"
#include "window/main_window.h"

#include <QAccessibleWidget>
#include <QLineEdit>
#include <QPointer>
#include <QWindow>

namespace dolmix {

namespace {

// What every object the window draws itself shares: a child of the window with no children of
// its own and no widget behind it, valid while the window lives.
class WindowLeafAccessible : public QAccessibleInterface {
public:
    explicit WindowLeafAccessible(MainWindow* window)
        : window_(window)
    {
    }

    bool isValid() const override { return !window_.isNull(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return window_ ? window_->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(window_.data()); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* focusChild() const override { return nullptr; }
    void setText(QAccessible::Text, const QString&) override {}

protected:
    QPointer<MainWindow> window_;
};

// One windowless control, read from the window each time it is asked, so that it always says
// what the window shows.
class ControlAccessible final : public WindowLeafAccessible, public QAccessibleActionInterface {
public:
    ControlAccessible(MainWindow* window, ControlId id)
        : WindowLeafAccessible(window), id_(id)
    {
    }

    QAccessible::Role role() const override { return window_ ? describe().role : QAccessible::NoRole; }

    QString text(QAccessible::Text kind) const override
    {
        return window_ ? accessibleText(describe(), kind) : QString();
    }

    QRect rect() const override
    {
        // A hidden control keeps its place: with no place at all, the accessibility bus would not
        // offer its component interface, as it does for every hidden widget. Its state says hidden.
        if (!window_)
            return {};
        const QRect r = rectOf(id_);
        return {window_->mapToGlobal(r.topLeft()), r.size()};
    }

    QAccessible::State state() const override
    {
        QAccessible::State state;
        if (!window_)
            return state;
        state.invisible = !window_->isVisible();
        // The dice and the sheet are reached with F6 and the arrow keys.
        state.focusable = isDie(id_) || isSheetCell(id_);
        state.focused = window_->hasFocus() && window_->keyboardFocus() == id_;
        return accessibleState(describe(), state);
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::ActionInterface)
            return static_cast<QAccessibleActionInterface*>(this);
        return nullptr;
    }

    QStringList actionNames() const override
    {
        return window_ ? accessibleActions(describe(), {}) : QStringList();
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

    void doAction(const QString& action) override
    {
        if (window_ && window_->isVisible() && pressesControl(describe(), action))
            window_->press(id_);
    }

private:
    AccessibleControl describe() const
    {
        return accessibleControlOf(window_->game().board(), window_->game().state(), id_);
    }

    ControlId id_;
};

// What the last click did, in words, for a screen reader to speak at once: an object never drawn
// whose showing Orca speaks with the focus left where it is. Qt 6.4's bridge has no announcement
// of its own, and a change of the focused control's name reaches Orca in a form it cannot speak.
class AnnouncementAccessible final : public WindowLeafAccessible {
public:
    using WindowLeafAccessible::WindowLeafAccessible;

    QAccessible::Role role() const override { return QAccessible::Notification; }
    QString text(QAccessible::Text kind) const override
    {
        return window_ && kind == QAccessible::Name ? window_->announcement() : QString();
    }
    QRect rect() const override { return {}; }
    QAccessible::State state() const override { return {}; }
};

// The window with its windowless controls as children, in the design's order, ahead of the
// real widgets that lie above them. Finding the child at a point goes through them in that
// order.
class WindowAccessible final : public QAccessibleWidget {
public:
    explicit WindowAccessible(MainWindow* window)
        : QAccessibleWidget(window, QAccessible::Client)
    {
    }

    // The windowless controls, the widgets, and last what the last click did.
    int childCount() const override { return windowlessCount + QAccessibleWidget::childCount() + 1; }

    QAccessibleInterface* child(int index) const override
    {
        if (index < 0)
            return nullptr;
        if (index < windowlessCount)
            return mainWindow()->accessibleControl(controlAt(index));
        if (index == childCount() - 1)
            return mainWindow()->announcementAccessible();
        return QAccessibleWidget::child(index - windowlessCount);
    }

    // While the keyboard is in the board, the die or cell under it has the focus.
    QAccessibleInterface* focusChild() const override
    {
        if (const auto focused = mainWindow()->keyboardFocus(); focused && mainWindow()->hasFocus())
            return mainWindow()->accessibleControl(*focused);
        return QAccessibleWidget::focusChild();
    }

    int indexOfChild(const QAccessibleInterface* child) const override
    {
        for (int i = 0; i < windowlessCount; ++i)
            if (mainWindow()->isAccessibleControl(controlAt(i), child))
                return i;
        if (child != nullptr && child == mainWindow()->announcementAccessible())
            return childCount() - 1;
        const int index = QAccessibleWidget::indexOfChild(child);
        return index < 0 ? -1 : index + windowlessCount;
    }

private:
    static constexpr int windowlessCount = layout::firstCommand;
    MainWindow* mainWindow() const { return static_cast<MainWindow*>(widget()); }
};

QAccessibleInterface* interfaceFor(const QString& className, QObject* object)
{
    if (className == QLatin1String(MainWindow::staticMetaObject.className()))
        if (auto* window = qobject_cast<MainWindow*>(object))
            return new WindowAccessible(window);  // owned by Qt's accessibility cache
    if (className == QLatin1String(QLineEdit::staticMetaObject.className()))
        if (auto* box = qobject_cast<QLineEdit*>(object))
            return makeBoxAccessible(box);
    return nullptr;
}

}  // namespace

QAccessibleInterface* makeControlAccessible(MainWindow* window, ControlId id)
{
    return new ControlAccessible(window, id);
}

QAccessibleInterface* makeAnnouncementAccessible(MainWindow* window)
{
    return new AnnouncementAccessible(window);
}

void installAccessibility()
{
    static const bool installed = [] {
        QAccessible::installFactory(interfaceFor);
        return true;
    }();
    (void)installed;
}

}  // namespace dolmix
