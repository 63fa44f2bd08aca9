#pragma once

#include <QApplication>
#include <memory>

namespace dolmix {

// Makes the application object, or explains in one line that no display is there and returns
// nothing. Qt's own reaction to a missing display is an abort with a list of plugins.
std::unique_ptr<QApplication> makeApplication(int& argc, char** argv);

}  // namespace dolmix
