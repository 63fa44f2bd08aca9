#pragma once

#include "testing/checker/random_play.h"

#include <vector>

namespace dolmix::check {

struct ShrinkResult {
    std::vector<Step> steps;  // the shortest click list found that still breaks the same promise
    Finding finding;          // as that list shows it
    int replays = 0;          // games replayed while shrinking
    bool reproduced = false;  // false if the recorded clicks did not fail again
};

// Cuts a failing click list down by delta debugging: drops ever smaller runs of clicks as long
// as the rest, replayed with the draws each click took, still breaks the promise of the same
// rule. Stops after `maxReplays` replays with what it has.
ShrinkResult shrink(const std::vector<Step>& steps, const Finding& finding, const Probe* probe, int maxReplays = 20000);

}  // namespace dolmix::check
