#pragma once

class QAccessibleInterface;
class QLineEdit;

namespace dolmix {

// The object through which assistive technology reads a read-only text box (the best score and
// its caption), for Qt's accessibility cache to own.
QAccessibleInterface* makeBoxAccessible(QLineEdit* box);

}  // namespace dolmix
