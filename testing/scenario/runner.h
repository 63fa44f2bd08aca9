#pragma once

#include "testing/scenario/backend.h"

#include <iosfwd>
#include <string>
#include <vector>

namespace dolmix::scenario {

struct Tally {
    int passed = 0;
    int failed = 0;
};

// Plays every scenario of one file on the back end; writes one line per failure to out.
Tally runScript(const std::string& fileName, const std::vector<Step>& steps, Backend& backend, std::ostream& out);

// Reads and plays each file in turn; a file that cannot be opened counts as one failure.
Tally runFiles(const std::vector<std::string>& files, Backend& backend, std::ostream& out);

// Writes the closing "N passed, M failed" line; returns the exit status a runner ends with:
// 0 only when something passed and nothing failed.
int reportTally(const Tally& tally, std::ostream& out);

}  // namespace dolmix::scenario
