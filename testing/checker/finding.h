#pragma once

#include "board/controls.h"

#include <string>
#include <vector>

namespace dolmix::check {

// A board value as a scenario would state it: the control, the property and the value seen.
struct ShownValue {
    enum class Property : std::uint8_t { Text, Fore, Back, Visible, Enabled, Selected };
    ControlId control{};
    Property property = Property::Text;
    std::string value;  // text as shown, a colour as R,G,B or role name, a flag as 0 or 1
};

// A broken promise: which one, what was seen, and the board values that show it.
struct Finding {
    std::string rule;     // a short name that stays the same for the same promise
    std::string message;  // what the game promised and what it showed instead
    std::vector<ShownValue> shown;
};

std::string_view propertyWord(ShownValue::Property property);

}  // namespace dolmix::check
