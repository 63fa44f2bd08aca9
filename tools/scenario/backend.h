#pragma once

#include "board/colour.h"
#include "board/controls.h"
#include "play/random_source.h"
#include "tools/scenario/script.h"

#include <deque>
#include <stdexcept>
#include <string>
#include <utility>

namespace dolmix::scenario {

// A problem with the scenario itself rather than with the game under test.
class ScenarioError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The draws a scenario queued. Running dry is the scenario's fault: it is recorded and reported
// after the click, and the game gets a harmless value meanwhile, because an exception must not
// cross the toolkit's event handling in the window back end.
class QueuedRandom final : public RandomSource {
public:
    double next() override
    {
        if (queue_.empty()) {
            exhausted_ = true;
            return 0.0;
        }
        const double r = queue_.front();
        queue_.pop_front();
        return r;
    }
    void push(double r) { queue_.push_back(r); }
    std::size_t queued() const { return queue_.size(); }
    bool takeExhausted() { return std::exchange(exhausted_, false); }
    void clear()
    {
        queue_.clear();
        exhausted_ = false;
    }

private:
    std::deque<double> queue_;
    bool exhausted_ = false;
};

// What plays a scenario: the bare game, or the real window.
class Backend {
public:
    virtual ~Backend() = default;
    virtual void startGame(RandomSource& random) = 0;  // as the window has just opened, after start-up
    virtual void click(ControlId control) = 0;
    virtual void pressKey(const std::string& key) = 0;
    virtual std::string text(ControlId control) = 0;
    virtual Colour colour(ControlId control, Property property) = 0;  // Fore or Back
    virtual bool flag(ControlId control, Property property) = 0;     // Visible, Enabled, Selected, Focus
    virtual bool quitRequested() = 0;
};

}  // namespace dolmix::scenario
