/*
 * Plays scenarios on the bare Game, with no window. startGame builds a fresh Game over the given
 * random source, clicks go straight to the game, and text, colour and flag read the board
 * directly. Each click compares the whole board before and after against the click's change set.
 * Key presses and focus throw ScenarioError instead. startGame must come first, because game_
 * stays null until then.
 */
#pragma once

#include "play/game.h"
#include "tools/scenario/backend.h"

#include <memory>
#include <string>

namespace dolmix::scenario {

class CoreBackend final : public Backend {
public:
    void startGame(RandomSource& random) override
    {
        game_ = std::make_unique<Game>(random);
        quitRequested_ = false;
    }
    // The window repaints only the controls the change set names: a change the board does not
    // record would stay off the screen, so every click is checked against it here.
    void click(ControlId control) override
    {
        // A copy, not a reference: the click changes the board that after refers to.
        const Board before = game_->board();
        const ClickResult result = game_->click(control);
        // OR-ed, so a quit from any click since startGame stays reported.
        quitRequested_ = quitRequested_ || result.quit;
        const Board& after = game_->board();
        for (int i = 0; i < controlCount; ++i) {
            const ControlId id = controlAt(i);
            // Any control whose state differs but whose bit is unset fails the click, for example
            // a die repainted but left out of the change set.
            if (after[id] != before[id] && !result.changes.test(static_cast<std::size_t>(i)))
                throw ScenarioError("the click changed " + std::string(nameOf(id)) + " without recording it");
        }
    }
    void pressKey(const std::string& key) override
    {
        throw ScenarioError("key " + key + " needs the window back end (--window)");
    }
    std::string text(ControlId control) override { return std::string(game_->board().text(control)); }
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
        default:
            throw ScenarioError("focus needs the window back end (--window)");
        }
    }
    bool quitRequested() override { return quitRequested_; }

private:
    std::unique_ptr<Game> game_;
    bool quitRequested_ = false;
};

}  // namespace dolmix::scenario
