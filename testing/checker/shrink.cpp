/*
 * Replays the recorded list once, then removes one run of clicks at a time and keeps any shorter
 * list whose replay breaks the same rule. Each successful replay replaces the steps and finding
 * with the replay's own, which end at the failing click. Runs are halved in size when none can go
 * and grow slightly after a cut. Every replay counts toward maxReplays.
 */
#include "testing/checker/shrink.h"

#include <algorithm>

namespace dolmix::check {

ShrinkResult shrink(const std::vector<Step>& steps, const Finding& finding, const Probe* probe, int maxReplays)
{
    ShrinkResult result;
    const auto failsAlike = [&](const std::vector<Step>& candidate) {
        ++result.replays;
        PlayResult played = replay(candidate, probe);
        const bool same = played.finding && played.finding->rule == finding.rule;
        if (same) {
            // The replay ends at the failing click and records the draws each click really took.
            result.steps = std::move(played.steps);
            result.finding = std::move(*played.finding);
        }
        return same;
    };
    result.steps = steps;
    result.finding = finding;
    result.reproduced = failsAlike(steps);
    if (!result.reproduced)
        return result;

    // With 10 steps, parts 2 tries dropping [0,5) and then [5,10). If both fail to reproduce,
    // parts 4 tries chunks of 3: [0,3), [3,6), [6,9), [9,10). After a cut, parts drops by one but
    // never below 2, and chunking restarts on the shorter list.
    std::size_t parts = 2;
    while (result.steps.size() >= 2 && result.replays < maxReplays) {
        const std::size_t size = result.steps.size();
        const std::size_t chunk = (size + parts - 1) / parts;
        bool cut = false;
        for (std::size_t start = 0; start < size && result.replays < maxReplays; start += chunk) {
            std::vector<Step> candidate;
            candidate.reserve(size);
            candidate.insert(candidate.end(), result.steps.begin(),
                             result.steps.begin() + static_cast<std::ptrdiff_t>(start));
            const std::size_t end = std::min(size, start + chunk);
            candidate.insert(candidate.end(), result.steps.begin() + static_cast<std::ptrdiff_t>(end),
                             result.steps.end());
            if (failsAlike(candidate)) {
                parts = std::max<std::size_t>(parts - 1, 2);
                cut = true;
                break;
            }
        }
        if (!cut) {
            if (parts >= size)
                break;  // no single click can go: the list is as short as this method makes it
            parts = std::min(parts * 2, size);
        }
    }
    return result;
}

}  // namespace dolmix::check
