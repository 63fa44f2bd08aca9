#pragma once

#include <optional>

namespace dolmix {

// The game takes no options of its own, but answers the questions every program answers:
// --help and --version, and a line naming an option it does not know. Runs before any display
// is opened, so that these answers need none. Returns the exit status when the command line
// has been answered, nothing when the game should start; Qt's own options (-platform and the
// like) are left in argv for the application object to take.
std::optional<int> answerCommandLine(int argc, char** argv);

}  // namespace dolmix
