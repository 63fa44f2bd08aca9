#include "testing/scenario/window_backend.h"

#include "board/design.h"
#include "play/game.h"
#include "testing/window_driver.h"
#include "window/look.h"
#include "window/main_window.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QWindow>

namespace dolmix::scenario {

WindowBackend::WindowBackend() = default;

WindowBackend::~WindowBackend()
{
    window_.reset();
    game_.reset();
}

void WindowBackend::startGame(RandomSource& random)
{
    window_.reset();
    game_ = std::make_unique<Game>(random);
    window_ = std::make_unique<MainWindow>(*game_);
    quitRequested_ = false;
    QObject::connect(window_.get(), &MainWindow::quitRequested, [this] { quitRequested_ = true; });
    if (!openActiveWindow(*window_))
        throw ScenarioError("the window did not become active");
}

void WindowBackend::click(ControlId control)
{
    // Some hidden controls lie partly outside the client area; a click there misses the window.
    if (!window_->rect().contains(clickPoint(control)))
        return;
    clickControl(*window_, control);
    QCoreApplication::processEvents();
}

// Keys go to the window system's window as a person's would, to whatever has the focus there.
void WindowBackend::pressKey(Key key)
{
    const QtKeyBinding& binding = qtKeyOf(key);
    QTest::keyClick(window_->windowHandle(), binding.qtKey, binding.modifiers);
    QCoreApplication::processEvents();
}

// What a screen reader would speak: the accessible name, as the window's own accessible gives it.
std::string WindowBackend::says(ControlId control)
{
    QAccessibleInterface* accessible = isWindowless(control) ? window_->accessibleControl(control)
                                                             : QAccessible::queryAccessibleInterface(window_->widgetFor(control));
    if (!accessible)
        throw ScenarioError("no accessible object for " + std::string(nameOf(control)));
    return accessible->text(QAccessible::Name).toStdString();
}

// The controls the window draws are read from what it last showed; the others from their widgets.
std::string WindowBackend::text(ControlId control)
{
    if (isWindowless(control))
        return window_->shown(control).text;
    const QWidget* widget = window_->widgetFor(control);
    QString text;
    if (const auto* box = qobject_cast<const QLineEdit*>(widget))
        text = box->text();
    else if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
        text = button->text();
    return text.toStdString();
}

Colour WindowBackend::colour(ControlId control, Property property)
{
    const bool fore = property == Property::Fore;
    QColor c;
    if (isWindowless(control)) {
        const ControlState& shown = window_->shown(control);
        c = toQColor(fore ? shown.fore : shown.back);
    } else {
        const QWidget* widget = window_->widgetFor(control);
        QPalette::ColorRole role = fore ? QPalette::WindowText : QPalette::Window;
        if (qobject_cast<const QLineEdit*>(widget))
            role = fore ? QPalette::Text : QPalette::Base;
        else if (!qobject_cast<const QRadioButton*>(widget))
            role = fore ? QPalette::ButtonText : QPalette::Button;
        c = widget->palette().color(role);
    }
    return Colour::of(static_cast<std::uint8_t>(c.red()), static_cast<std::uint8_t>(c.green()),
                      static_cast<std::uint8_t>(c.blue()));
}

bool WindowBackend::flag(ControlId control, Property property)
{
    const QWidget* widget = window_->widgetFor(control);
    const ControlState& shown = window_->shown(control);
    switch (property) {
    case Property::Visible:
        return widget ? !widget->isHidden() : shown.visible;
    case Property::Enabled:
        return widget ? widget->isEnabled() : shown.enabled;
    case Property::Selected: {
        const auto* radio = qobject_cast<const QRadioButton*>(widget);
        return radio && radio->isChecked();
    }
    case Property::Focus:
        // A drawn die or cell has the focus while the keyboard is on it in the board.
        if (!widget)
            return window_->keyboardFocus() == control;
        return QApplication::focusWidget() == widget;
    default:
        throw ScenarioError("not a flag");
    }
}

}  // namespace dolmix::scenario
