// dolmix-fuzz-scenario: input bytes as a scenario file, parsed and played on the game. Whatever
// the file says, the parser and the runner report it; they never crash.
#include "testing/scenario/core_backend.h"
#include "testing/scenario/runner.h"
#include "testing/scenario/script.h"

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace dolmix::scenario;
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    const std::vector<Step> steps = parseScript(in);
    CoreBackend backend;
    std::ostringstream report;
    runScript("fuzz.scn", steps, backend, report);
    return 0;
}
