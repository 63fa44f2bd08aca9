#pragma once

#include <QApplication>
#include <functional>
#include <memory>

namespace dolmix {

class MainWindow;

// Makes the application object, or explains in one line that no display is there and returns
// nothing. Qt's own reaction to a missing display is an abort with a list of plugins.
std::unique_ptr<QApplication> makeApplication(int& argc, char** argv);

// The whole program: the application, a game on the clock-seeded dice and its window, until the
// player quits. beforeOpen sees the window just before it opens, for whoever measures it.
int runGame(int& argc, char** argv, const std::function<void(MainWindow&)>& beforeOpen = {});

}  // namespace dolmix
