#pragma once

#include "testing/scenario/backend.h"

#include <memory>

namespace dolmix {
class Game;
class MainWindow;
}  // namespace dolmix

namespace dolmix::scenario {

// Plays scenarios through the real window: clicks are mouse presses at the centre of a control's
// place in the design, sent to the top-level window, so whatever lies on top there receives them;
// expectations read the widgets themselves. Needs a QApplication.
class WindowBackend final : public Backend {
public:
    WindowBackend();
    ~WindowBackend() override;

    void startGame(RandomSource& random) override;
    void click(ControlId control) override;
    void pressKey(Key key) override;
    std::string says(ControlId control) override;
    std::string text(ControlId control) override;
    Colour colour(ControlId control, Property property) override;
    bool flag(ControlId control, Property property) override;
    bool quitRequested() override { return quitRequested_; }

private:
    std::unique_ptr<MainWindow> window_;  // destroyed before the game it shows
    std::unique_ptr<Game> game_;
    bool quitRequested_ = false;
};

}  // namespace dolmix::scenario
