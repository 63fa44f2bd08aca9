#pragma once

#include "access/keyboard.h"

#include <QKeySequence>
#include <Qt>
#include <array>
#include <optional>

namespace dolmix {

// The game's keys as Qt names them, one row each: what the window listens for and what a test
// types. Shift+Tab comes from Qt as Backtab.
struct QtKeyBinding {
    Key key;
    Qt::Key qtKey;
    Qt::KeyboardModifiers modifiers;
};

inline constexpr std::array<QtKeyBinding, 13> qtKeyBindings{{
    {Key::F6, Qt::Key_F6, Qt::NoModifier},
    {Key::ShiftF6, Qt::Key_F6, Qt::ShiftModifier},
    {Key::Tab, Qt::Key_Tab, Qt::NoModifier},
    {Key::ShiftTab, Qt::Key_Backtab, Qt::ShiftModifier},
    {Key::Left, Qt::Key_Left, Qt::NoModifier},
    {Key::Right, Qt::Key_Right, Qt::NoModifier},
    {Key::Up, Qt::Key_Up, Qt::NoModifier},
    {Key::Down, Qt::Key_Down, Qt::NoModifier},
    {Key::Home, Qt::Key_Home, Qt::NoModifier},
    {Key::End, Qt::Key_End, Qt::NoModifier},
    {Key::Space, Qt::Key_Space, Qt::NoModifier},
    {Key::Enter, Qt::Key_Return, Qt::NoModifier},
    {Key::Escape, Qt::Key_Escape, Qt::NoModifier},
}};

constexpr const QtKeyBinding& qtKeyOf(Key key)
{
    for (const QtKeyBinding& binding : qtKeyBindings)
        if (binding.key == key)
            return binding;
    return qtKeyBindings.back();  // unreachable: every key has its row
}

// Esc presses "Lopetus" and F6, Shift+F6 move between the controls, the dice and the sheet wherever
// the focus is: the window takes them as shortcuts, before any widget sees them.
inline constexpr std::array<Key, 3> windowShortcuts{Key::Escape, Key::F6, Key::ShiftF6};

constexpr bool isWindowShortcut(Key key)
{
    for (const Key shortcut : windowShortcuts)
        if (shortcut == key)
            return true;
    return false;
}

inline QKeySequence keySequenceOf(Key key)
{
    const QtKeyBinding& binding = qtKeyOf(key);
    return QKeySequence(binding.modifiers | binding.qtKey);
}

// The game's key for a key event's key and modifiers, the keypad's own flag left out. Backtab is
// Shift+Tab whatever else is held, and Tab with Shift may come in its place; the keypad's Enter
// is Enter.
inline std::optional<Key> keyOfQt(int qtKey, Qt::KeyboardModifiers modifiers)
{
    modifiers &= ~Qt::KeypadModifier;
    if (qtKey == Qt::Key_Backtab || (qtKey == Qt::Key_Tab && modifiers == Qt::ShiftModifier))
        return Key::ShiftTab;
    if (qtKey == Qt::Key_Enter)
        qtKey = Qt::Key_Return;
    for (const QtKeyBinding& binding : qtKeyBindings)
        if (binding.qtKey == qtKey && binding.modifiers == modifiers)
            return binding.key;
    return std::nullopt;
}

}  // namespace dolmix
