#pragma once

#include <chrono>
#include <optional>

namespace dolmix::bench {

using Clock = std::chrono::steady_clock;

enum class Subject { Dolmix, Plain };

// Starts the subject's window in this process and ends the process's work at the end of its first
// frame, printing one line: the time from the start of main and, when the parent told when it
// spawned this process, from then; the resident memory; and the platform. The process ends there.
int runFirstFrame(Subject subject, int& argc, char** argv, Clock::time_point mainStart,
                  std::optional<Clock::time_point> spawnedAt);

}  // namespace dolmix::bench
