#pragma once

#include "board/controls.h"

class QAccessibleInterface;

namespace dolmix {

class MainWindow;

// The object through which assistive technology sees a windowless control of the window, for
// Qt's accessibility cache to own.
QAccessibleInterface* makeControlAccessible(MainWindow* window, ControlId id);
// The object through which a screen reader hears what a click did.
QAccessibleInterface* makeAnnouncementAccessible(MainWindow* window);

// Makes the window's labels and pictures known to assistive technology, one object each, under
// the window's own. Safe to call more than once.
void installAccessibility();

}  // namespace dolmix
