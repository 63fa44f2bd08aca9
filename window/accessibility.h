#pragma once

#include "board/controls.h"

#include <QString>
#include <optional>

class QAccessibleInterface;

namespace dolmix {

class Game;
class MainWindow;

// What assistive technology is told about a control, from the game and the control's id alone,
// so that every front end says the same. A die or a score cell can be pressed like a button,
// without the keyboard focus that the window's labels never take.
bool isPressable(ControlId id);
// The name of a die or a cell, made from what the window shows around it; empty for the others,
// which are named by their own text.
QString accessibleName(ControlId id);
// A die's face as the window shows it, or that it is released; a cell's text; empty otherwise.
QString accessibleValue(const Game& game, ControlId id);
// Whether a score cell is scored; unset for every other control.
std::optional<bool> scoredState(const Game& game, ControlId id);

// The object through which assistive technology sees a windowless control of the window, for
// Qt's accessibility cache to own.
QAccessibleInterface* makeControlAccessible(MainWindow* window, ControlId id);

// Makes the window's labels and pictures known to assistive technology, one object each, under
// the window's own. Safe to call more than once.
void installAccessibility();

}  // namespace dolmix
