#pragma once

class QAccessibleInterface;
class QObject;
class QString;

namespace dolmix {

// Makes the window's labels known to assistive technology: dice and score cells as buttons with
// a press action and a value, the other labels as text. Safe to call more than once.
void installAccessibility();

}  // namespace dolmix
