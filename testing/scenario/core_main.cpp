// dolmix-scenario-core: plays scenario files on the bare game alone. It links nothing but the
// core, so the loop of changing a rule (ctest -L core) builds nothing of the window.
#include "testing/scenario/core_backend.h"
#include "testing/scenario/runner.h"

#include <iostream>
#include <string>
#include <string_view>
#include <vector>

int main(int argc, char** argv)
{
    using namespace dolmix::scenario;
    std::vector<std::string> files;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg.starts_with("-")) {
            files.clear();
            break;
        }
        files.emplace_back(arg);
    }
    if (files.empty()) {
        std::cerr << "usage: dolmix-scenario-core FILE...\n"
                     "Plays each scenario of each FILE on the bare game; prints one line per failure\n"
                     "and ends with \"N passed, M failed\". dolmix-scenario plays them through the\n"
                     "window or the web page as well.\n";
        return 2;
    }
    CoreBackend backend;
    return reportTally(runFiles(files, backend, std::cout), std::cout);
}
