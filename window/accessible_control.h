#pragma once

#include "board/board.h"
#include "board/controls.h"
#include "board/game_state.h"
#include "access/words.h"

#include <QAccessible>
#include <QString>
#include <QStringList>
#include <functional>

namespace dolmix {

// What one control of the board says to assistive technology, in Qt's terms. The words are the
// core's (access/words.h), worked out from the board and the game state alone; every view of the
// board asks here, so that a screen reader hears the same from each.
//
// Qt's AT-SPI bridge publishes a name, a description, the Text interface and a numeric Value
// interface, but not the QAccessible::Value text, and Orca's mouse review speaks only the name,
// role and states of a button or a label: so the name carries the value too.
struct AccessibleControl {
    ControlWords words;
    QAccessible::Role role = QAccessible::NoRole;
    QString name() const { return QString::fromStdString(words.name); }
    QString description() const { return QString::fromStdString(words.description); }
    friend bool operator==(const AccessibleControl&, const AccessibleControl&) = default;
};

AccessibleControl accessibleControlOf(const Board& board, const GameState& state, ControlId id);

// For an accessible's text(), state() and actionNames(); the base is what the toolkit would give.
QString accessibleText(const AccessibleControl& control, QAccessible::Text kind);
QAccessible::State accessibleState(const AccessibleControl& control, QAccessible::State base);
QStringList accessibleActions(const AccessibleControl& control, QStringList base);
// Whether doAction(action) should press the control now.
bool pressesControl(const AccessibleControl& control, const QString& action);

// What changed between two descriptions of one control, as the events Qt's AT-SPI bridge turns
// into events a screen reader acts on: a name and a description change ("object:property-change:
// accessible-name" and "…-description") and a change of the checked state ("object:state-changed:
// checked"). No ValueChanged: the bridge drops it for a control without a numeric value.
struct AccessibleChanges {
    bool name = false;
    bool description = false;
    bool checked = false;
    bool any() const { return name || description || checked; }
};
AccessibleChanges changesBetween(const AccessibleControl& before, const AccessibleControl& after);

using Announcer = std::function<void(QAccessibleEvent&)>;

// Sends the events for a change to the announcer. Target is the QObject of a widget's accessible
// or the QAccessibleInterface of a child of a painted view: Qt's events take either.
template <typename Target>
void announceChanges(Target target, const AccessibleControl& before, const AccessibleControl& after,
                     const Announcer& announce)
{
    const AccessibleChanges changes = changesBetween(before, after);
    if (changes.name) {
        QAccessibleEvent event(target, QAccessible::NameChanged);
        announce(event);
    }
    if (changes.description) {
        QAccessibleEvent event(target, QAccessible::DescriptionChanged);
        announce(event);
    }
    if (changes.checked) {
        QAccessible::State changed;
        changed.checked = true;
        QAccessibleStateChangeEvent event(target, changed);
        announce(event);
    }
}

}  // namespace dolmix
