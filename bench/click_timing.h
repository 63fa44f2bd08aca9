#pragma once

namespace dolmix::bench {

// Plays whole seeded three-player games through the real window, one mouse click at a time, and
// prints for each kind of click how long it took from the click to the end of the repaint, how
// many widgets were painted and how many controls had changed. Returns the exit code.
int runClickTiming(int& argc, char** argv, int games, bool listExtraPaints);

}  // namespace dolmix::bench
