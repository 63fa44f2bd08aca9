#include "window/accessible_control.h"


namespace dolmix {

namespace {

QString fromStd(const std::string& text) { return QString::fromStdString(text); }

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
    return QAccessible::NoRole;
}

}  // namespace

AccessibleControl accessibleControlOf(const Board& board, const GameState& state, ControlId id)
{
    const ControlWords words = describeControl(board, state, id);
    AccessibleControl control;
    control.role = roleOf(words.role);
    control.baseName = fromStd(words.baseName);
    control.value = fromStd(words.value);
    control.name = fromStd(words.name);
    control.description = fromStd(words.description);
    control.pressable = words.pressable;
    control.checkable = words.checkable;
    control.checked = words.checked;
    control.visible = words.visible;
    control.enabled = words.enabled;
    return control;
}

QString accessibleText(const AccessibleControl& control, QAccessible::Text kind)
{
    switch (kind) {
    case QAccessible::Name: return control.name;
    case QAccessible::Description: return control.description;
    case QAccessible::Value: return control.value;
    default: return {};
    }
}

QAccessible::State accessibleState(const AccessibleControl& control, QAccessible::State base)
{
    if (control.checkable) {
        base.checkable = true;
        base.checked = control.checked;
    }
    if (!control.visible)
        base.invisible = true;
    if (!control.enabled)
        base.disabled = true;
    return base;
}

QStringList accessibleActions(const AccessibleControl& control, QStringList base)
{
    if (control.pressable && !base.contains(QAccessibleActionInterface::pressAction()))
        base.prepend(QAccessibleActionInterface::pressAction());
    return base;
}

bool pressesControl(const AccessibleControl& control, const QString& action)
{
    return control.pressable && control.visible && control.enabled && action == QAccessibleActionInterface::pressAction();
}

AccessibleChanges changesBetween(const AccessibleControl& before, const AccessibleControl& after)
{
    AccessibleChanges changes;
    changes.name = before.name != after.name;
    changes.description = before.description != after.description;
    changes.checked = before.checkable && after.checkable && before.checked != after.checked;
    return changes;
}

}  // namespace dolmix
