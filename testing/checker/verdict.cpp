/*
 * Adds to the recorded finding the board's value of one property of one control, written as a
 * scenario file writes it.
 */
#include "testing/checker/verdict.h"

namespace dolmix::check {

void Verdict::show(const Board& board, ControlId control, ShownValue::Property property)
{
    // With no finding there is nothing to attach the value to, so a check that held leaves no
    // trace.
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
        // Flags are written 1 or 0, the only values expect accepts for them.
        value = state.visible ? "1" : "0";
        break;
    case ShownValue::Property::Enabled:
        value = state.enabled ? "1" : "0";
        break;
    case ShownValue::Property::Selected:
        value = state.selected ? "1" : "0";
        break;
    case ShownValue::Property::Focus:
    case ShownValue::Property::Says:
        return;  // the front end's, not the board's
    }
    finding_->shown.push_back({control, property, std::move(value)});
}

}  // namespace dolmix::check
