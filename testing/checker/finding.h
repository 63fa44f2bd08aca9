#pragma once

#include "board/controls.h"
#include "testing/expectation.h"

#include <string>
#include <vector>

namespace dolmix::check {

// A board value as a scenario would state it: the control, the property and the value seen.
struct ShownValue {
    using Property = dolmix::Property;  // of the board's own values: text, colours and flags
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

}  // namespace dolmix::check
