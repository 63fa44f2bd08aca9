#include "testing/checker/verdict.h"

namespace dolmix::check {

std::string_view propertyWord(ShownValue::Property property)
{
    switch (property) {
    case ShownValue::Property::Text:
        return "text";
    case ShownValue::Property::Fore:
        return "fore";
    case ShownValue::Property::Back:
        return "back";
    case ShownValue::Property::Visible:
        return "visible";
    case ShownValue::Property::Enabled:
        return "enabled";
    case ShownValue::Property::Selected:
        return "selected";
    }
    return {};
}

std::string quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

void Verdict::show(const Board& board, ControlId control, ShownValue::Property property)
{
    if (!finding_)
        return;
    const ControlState& state = board[control];
    std::string value;
    switch (property) {
    case ShownValue::Property::Text:
        value = state.text;
        break;
    case ShownValue::Property::Fore:
        value = colourText(state.fore);
        break;
    case ShownValue::Property::Back:
        value = colourText(state.back);
        break;
    case ShownValue::Property::Visible:
        value = state.visible ? "1" : "0";
        break;
    case ShownValue::Property::Enabled:
        value = state.enabled ? "1" : "0";
        break;
    case ShownValue::Property::Selected:
        value = state.selected ? "1" : "0";
        break;
    }
    finding_->shown.push_back({control, property, std::move(value)});
}

}  // namespace dolmix::check
