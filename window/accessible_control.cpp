#include "window/accessible_control.h"

#include "board/design.h"

namespace dolmix {

namespace {

QString fromView(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

bool isDie(ControlId id) { return id.index >= layout::firstDie && id.index < layout::firstDie + diceCount; }

bool isScored(const GameState& state, int player, int sheetRow)
{
    if (sheetRow <= upperCount)
        return state.upperUsed[player][sheetRow] != 0;
    return state.lowerUsed[player][sheetRow - row::firstLower + 1] != 0;
}

// A die says the face the window shows on it, as a person sees it, or that it shows none.
QString dieValue(const Board& board, int die)
{
    for (int face = faceCount; face >= 1; --face)
        if (board[facePicture(die, face)].visible)
            return QString::number(face);
    return QStringLiteral("vapautettu");
}

// A score cell says what a person reads from its text and colours: a scored value; the player in
// turn's open cell (the white column) as "vuorossa", with the green suggestion after a throw; an
// open cell of another player in the game as "vapaa".
QString scoreCellValue(const GameState& state, SheetPosition cell, const QString& text)
{
    if (isScored(state, cell.player, cell.sheetRow))
        return QStringLiteral("kirjattu ") + text;
    if (cell.player == state.currentPlayer)
        return text.isEmpty() ? QStringLiteral("vuorossa") : QStringLiteral("vuorossa, ehdotus ") + text;
    if (cell.player <= state.playerCount)
        return text.isEmpty() ? QStringLiteral("vapaa") : QStringLiteral("vapaa, ") + text;
    return text;
}

QAccessible::Role roleOfKind(Kind kind)
{
    switch (kind) {
    case Kind::Label: return QAccessible::StaticText;
    // A face picture is a plain area with no words of its own; its die says the face.
    case Kind::Picture: return QAccessible::Client;
    case Kind::PushButton: return QAccessible::Button;
    case Kind::RadioButton: return QAccessible::RadioButton;
    case Kind::TextBox: return QAccessible::EditableText;
    }
    return QAccessible::NoRole;
}

}  // namespace

bool followsTheGame(ControlId id)
{
    return isDie(id) || sheetPositionOf(id).has_value() || id == control::Command1 || id == control::Text1;
}

AccessibleControl describeControl(const Board& board, const GameState& state, ControlId id)
{
    const ControlState& shown = board[id];
    AccessibleControl control;
    control.role = roleOfKind(design[id.index].kind);
    control.visible = shown.visible;
    control.enabled = shown.enabled;
    control.baseName = fromView(shown.text);

    if (isDie(id)) {
        const int die = id.index - layout::firstDie + 1;
        control.role = QAccessible::Button;
        control.pressable = true;
        control.baseName = QStringLiteral("Noppa %1").arg(die);
        control.value = dieValue(board, die);
    } else if (const auto cell = sheetPositionOf(id)) {
        control.baseName = fromView(design[captionOfRow(cell->sheetRow).index].text) +
                           QStringLiteral(", pelaaja %1").arg(cell->player);
        const QString text = fromView(shown.text);
        if (isScoreRow(cell->sheetRow)) {
            control.role = QAccessible::Button;
            control.pressable = true;
            control.checkable = true;
            control.checked = isScored(state, cell->player, cell->sheetRow);
            control.value = scoreCellValue(state, *cell, text);
        } else {
            control.value = text;  // upper total, bonus, grand total
        }
    } else if (id == control::Text1) {
        control.baseName = QStringLiteral("Paras tulos");
        control.value = fromView(shown.text);
    } else if (id == control::Label6) {
        control.baseName.clear();  // the throw counter is never shown, so it says nothing either
    }

    control.name = control.value.isEmpty() ? control.baseName : control.baseName + QStringLiteral(", ") + control.value;
    control.description = control.value;
    if (id == control::Command1) {
        // Heitä keeps its name; with the keyboard focus on it a screen reader also speaks whose turn it is.
        control.description = shown.enabled ? QStringLiteral("pelaajan %1 vuoro").arg(state.currentPlayer)
                                             : QStringLiteral("peli päättyi");
    }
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
