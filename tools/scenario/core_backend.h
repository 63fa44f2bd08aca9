#pragma once

#include "play/game.h"
#include "tools/scenario/backend.h"

#include <memory>

namespace dolmix::scenario {

class CoreBackend final : public Backend {
public:
    void startGame(RandomSource& random) override
    {
        game_ = std::make_unique<Game>(random);
        game_->startUp();
    }
    void click(ControlId control) override { game_->click(control); }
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
    bool quitRequested() override { return game_->quitRequested(); }

private:
    std::unique_ptr<Game> game_;
};

}  // namespace dolmix::scenario
