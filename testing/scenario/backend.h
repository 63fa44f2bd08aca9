#pragma once

#include "access/keyboard.h"
#include "board/colour.h"
#include "board/controls.h"
#include "play/random_source.h"
#include "testing/scenario/script.h"

#include <stdexcept>
#include <string>

namespace dolmix::scenario {

// A problem with the scenario itself rather than with the game under test.
class ScenarioError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// What plays a scenario: the bare game, or the real window.
class Backend {
public:
    virtual ~Backend() = default;
    virtual void startGame(RandomSource& random) = 0;  // as the window has just opened, after start-up
    virtual void click(ControlId control) = 0;
    virtual void pressKey(Key key) = 0;
    virtual std::string text(ControlId control) = 0;
    virtual std::string says(ControlId control) = 0;  // the name a screen reader speaks
    virtual Colour colour(ControlId control, Property property) = 0;  // Fore or Back
    virtual bool flag(ControlId control, Property property) = 0;     // Visible, Enabled, Selected, Focus
    virtual bool quitRequested() = 0;
};

}  // namespace dolmix::scenario
