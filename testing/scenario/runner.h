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

}  // namespace dolmix::scenario
