/*
 * Turns the core's words for one control into Qt's accessibility terms. accessibleControlOf
 * describes the control and maps its spoken role to a Qt role, and the other functions read that
 * one description to answer an accessible's text, state and actions, and whether a press applies.
 * The state and action list the toolkit would give are kept and only added to. changesBetween
 * compares two descriptions of the same control to choose which change events to send.
 */
#include "window/accessible_control.h"


namespace dolmix {

namespace {

QAccessible::Role roleOf(SpokenRole role)
{
    switch (role) {
    case SpokenRole::Text: return QAccessible::StaticText;
    // A face picture is a plain area with no words of its own; its die says the face.
    case SpokenRole::Picture: return QAccessible::Client;
    case SpokenRole::Die:
    case SpokenRole::ScoreCell:
    case SpokenRole::Button: return QAccessible::Button;
    case SpokenRole::Option: return QAccessible::RadioButton;
    case SpokenRole::TextBox: return QAccessible::EditableText;
    }
    // Reached only for a role value outside the listed cases.
    return QAccessible::NoRole;
}

}  // namespace

AccessibleControl accessibleControlOf(const Board& board, const GameState& state, ControlId id)
{
    AccessibleControl control{describeControl(board, state, id)};
    control.role = roleOf(control.words.role);
    return control;
}

QString accessibleText(const AccessibleControl& control, QAccessible::Text kind)
{
    switch (kind) {
    case QAccessible::Name: return control.name();
    case QAccessible::Description: return control.description();
    case QAccessible::Value: return QString::fromStdString(control.words.value);
    default: return {};
    }
}

QAccessible::State accessibleState(const AccessibleControl& control, QAccessible::State base)
{
    const ControlWords& words = control.words;
    // For a control that is not checkable, checked keeps whatever the base had.
    if (words.checkable) {
        base.checkable = true;
        base.checked = words.checked;
    }
    // The words can only set invisible or disabled, never clear them, so a base that says hidden
    // stays hidden.
    if (!words.visible)
        base.invisible = true;
    if (!words.enabled)
        base.disabled = true;
    return base;
}

QStringList accessibleActions(const AccessibleControl& control, QStringList base)
{
    // Press goes first in the list and is never added twice.
    if (control.words.pressable && !base.contains(QAccessibleActionInterface::pressAction()))
        base.prepend(QAccessibleActionInterface::pressAction());
    return base;
}

bool pressesControl(const AccessibleControl& control, const QString& action)
{
    const ControlWords& words = control.words;
    // A control that is hidden or disabled is not pressed, even when it is pressable.
    return words.pressable && words.visible && words.enabled && action == QAccessibleActionInterface::pressAction();
}

AccessibleChanges changesBetween(const AccessibleControl& before, const AccessibleControl& after)
{
    AccessibleChanges changes;
    changes.name = before.words.name != after.words.name;
    changes.description = before.words.description != after.words.description;
    // Both descriptions must be checkable, so a control that only becomes checkable reports no
    // checked change.
    changes.checked = before.words.checkable && after.words.checkable && before.words.checked != after.words.checked;
    return changes;
}

}  // namespace dolmix
