#pragma once

#include <fstream>
#include <string>

namespace dolmix {

// This process's resident set in KiB, as the kernel reports it; 0 where it cannot be read.
inline long residentKiB()
{
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        if (key == "VmRSS:") {
            long kib = 0;
            status >> kib;
            return kib;
        }
        status.ignore(4096, '\n');
    }
    return 0;
}

}  // namespace dolmix
