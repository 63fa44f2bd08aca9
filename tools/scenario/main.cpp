// dolmix-scenario: plays scenario files on the game and reports every unmet expectation.
#include "tools/scenario/core_backend.h"
#include "tools/scenario/runner.h"

#include <fstream>
#include <iostream>
#include <memory>
#include <string_view>

namespace {

int usage()
{
    std::cerr << "usage: dolmix-scenario FILE...\n"
                 "Plays each scenario of each FILE on the game; prints one line per failure and\n"
                 "ends with \"N passed, M failed\".\n";
    // Status 2 keeps usage errors apart from failed scenarios, which end with 1.
    return 2;
}

}  // namespace

int main(int argc, char** argv)
{
    using namespace dolmix::scenario;
    std::vector<std::string> files;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // A lone "-" is taken as a file name; any other argument starting with '-' is an option
        // and only gets the usage text.
        if (arg == "--help" || arg == "-h" || (arg.starts_with("-") && arg != "-"))
            return usage();
        files.emplace_back(arg);
    }
    if (files.empty())
        return usage();

    CoreBackend backend;
    Tally total;
    for (const std::string& file : files) {
        std::ifstream in(file, std::ios::binary);
        // An unreadable file counts as one failure, and the other files still run.
        if (!in) {
            std::cout << file << ":0: cannot open the file\n";
            ++total.failed;
            continue;
        }
        const Tally tally = runScript(file, parseScript(in), backend, std::cout);
        total.passed += tally.passed;
        total.failed += tally.failed;
    }
    std::cout << total.passed << " passed, " << total.failed << " failed" << std::endl;
    // Success needs no failure and at least one pass, so files with no scenarios at all end with
    // 1.
    return total.failed == 0 && total.passed > 0 ? 0 : 1;
}
