#pragma once

#include "access/keyboard.h"
#include "board/design.h"
#include "window/main_window.h"

#include <QPoint>
#include <QTest>
#include <QWindow>
#include <utility>

namespace dolmix {

// For the tools that drive the real window: open it and wait until it takes input, and click a
// control where a person would, sent to the top-level window so that whatever lies on top
// there receives it.
inline bool openActiveWindow(MainWindow& window)
{
    window.open();
    window.windowHandle()->requestActivate();
    return QTest::qWaitForWindowActive(&window);
}

inline QPoint clickPoint(ControlId id)
{
    const PixelPoint centre = centreOf(id);
    return {centre.x, centre.y};
}

// The Qt key and modifiers of one of the game's keys.
inline std::pair<Qt::Key, Qt::KeyboardModifiers> qtKeyOf(Key key)
{
    switch (key) {
    case Key::F6: return {Qt::Key_F6, Qt::NoModifier};
    case Key::ShiftF6: return {Qt::Key_F6, Qt::ShiftModifier};
    case Key::Tab: return {Qt::Key_Tab, Qt::NoModifier};
    case Key::ShiftTab: return {Qt::Key_Backtab, Qt::ShiftModifier};
    case Key::Left: return {Qt::Key_Left, Qt::NoModifier};
    case Key::Right: return {Qt::Key_Right, Qt::NoModifier};
    case Key::Up: return {Qt::Key_Up, Qt::NoModifier};
    case Key::Down: return {Qt::Key_Down, Qt::NoModifier};
    case Key::Home: return {Qt::Key_Home, Qt::NoModifier};
    case Key::End: return {Qt::Key_End, Qt::NoModifier};
    case Key::Space: return {Qt::Key_Space, Qt::NoModifier};
    case Key::Enter: return {Qt::Key_Return, Qt::NoModifier};
    case Key::Escape: return {Qt::Key_Escape, Qt::NoModifier};
    }
    return {Qt::Key_unknown, Qt::NoModifier};
}

inline void clickControl(MainWindow& window, ControlId id)
{
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, Qt::NoModifier, clickPoint(id));
}

}  // namespace dolmix
