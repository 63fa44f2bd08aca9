#pragma once

#include "access/keyboard.h"
#include "access/words.h"
#include "board/design.h"
#include "play/game.h"
#include "testing/scenario/backend.h"

#include <memory>
#include <string>

namespace dolmix::scenario {

// Plays scenarios on the bare game. Keys go through the same keyboard rules the window and the
// page use; among the controls Tab visits, it keeps the focus as a toolkit would.
class CoreBackend final : public Backend {
public:
    void startGame(RandomSource& random) override
    {
        game_ = std::make_unique<Game>(random);
        keyboard_ = {};
        focus_ = control::throwButton;
        quitRequested_ = false;
    }
    // The window repaints only the controls the change set names: a change the board does not
    // record would stay off the screen, so every click is checked against it here.
    void click(ControlId control) override
    {
        // A press on a button or an option takes the focus, as in any toolkit; labels never do.
        if (!isWindowless(control) && visibleAndEnabled(control)) {
            focus_ = control;
            keyboard_.leaveBoard();
        }
        deliver(control);
    }
    void pressKey(Key key) override
    {
        const KeyOutcome outcome = keyboard_.key(key, game_->state());
        if (outcome.press)
            deliver(*outcome.press);
        if (outcome.handled)
            return;
        switch (key) {
        case Key::Tab:
        case Key::ShiftTab:
            focus_ = nextTabStop(game_->board(), focus_, key == Key::ShiftTab);
            break;
        case Key::Space:  // presses a button or chooses an option; a text box only takes it as text
            if (design[focus_.index].kind != Kind::TextBox)
                deliver(focus_);
            break;
        case Key::Enter:  // presses a button; an option or a box does nothing with it
            if (design[focus_.index].kind == Kind::PushButton)
                deliver(focus_);
            break;
        default:
            break;
        }
    }
    std::string text(ControlId control) override { return std::string(game_->board().text(control)); }
    std::string says(ControlId control) override { return describeControl(game_->board(), game_->state(), control).name; }
    Colour colour(ControlId control, Property property) override
    {
        const ControlState& state = game_->board()[control];
        return property == Property::Fore ? state.fore : state.back;
    }
    bool flag(ControlId control, Property property) override
    {
        const ControlState& state = game_->board()[control];
        switch (property) {
        case Property::Visible:
            return state.visible;
        case Property::Enabled:
            return state.enabled;
        case Property::Selected:
            return state.selected;
        default: {
            const auto inBoard = keyboard_.focused(game_->state());
            return inBoard ? *inBoard == control : focus_ == control;
        }
        }
    }
    bool quitRequested() override { return quitRequested_; }

private:
    bool visibleAndEnabled(ControlId id) const { return game_->board()[id].visible && game_->board()[id].enabled; }

    void deliver(ControlId control)
    {
        const Board before = game_->board();
        const ClickResult result = game_->click(control);
        quitRequested_ = quitRequested_ || result.quit;
        const Board& after = game_->board();
        for (const ControlId id : allControls)
            if (after[id] != before[id] && !result.changes.test(id.index))
                throw ScenarioError("the click changed " + std::string(nameOf(id)) + " without recording it");
        // A toolkit moves the focus on from a control that an operation disabled or hid.
        if (!visibleAndEnabled(focus_))
            focus_ = nextTabStop(after, focus_, false);
    }

    std::unique_ptr<Game> game_;
    BoardKeyboard keyboard_;
    ControlId focus_ = control::throwButton;
    bool quitRequested_ = false;
};

}  // namespace dolmix::scenario
