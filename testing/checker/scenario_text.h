#pragma once

#include "testing/checker/finding.h"
#include "testing/checker/random_play.h"

#include <string>
#include <vector>

namespace dolmix::check {

// A scenario file that replays the clicks with exactly the draws they took, ending with the
// broken promise as a comment and, where the board shows it, expect lines that state the values
// the game showed. Those pass on the game as it is, and fail once the fault is mended.
std::string scenarioText(const std::vector<std::string>& comments, const std::string& title,
                         const std::vector<Step>& steps, const Finding& finding);

}  // namespace dolmix::check
