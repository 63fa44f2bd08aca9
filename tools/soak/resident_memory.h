#pragma once

#include <fstream>
#include <string>

namespace dolmix::soak {

// This process's resident set in KiB, from the kernel's status file; 0 where it cannot be read.
inline long residentKiB()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.starts_with("VmRSS:"))
            return std::stol(line.substr(6));
    return 0;
}

}  // namespace dolmix::soak
