// dolmix-scenario: plays scenario files on the game and reports every unmet expectation.
#include "testing/scenario/core_backend.h"
#include "testing/scenario/driver_backend.h"
#include "testing/scenario/runner.h"
#include "testing/scenario/window_backend.h"
#include "window/application.h"

#include <iostream>
#include <memory>
#include <string_view>

namespace {

// Prints how to call the runner and returns 2, which main passes on as the exit status.
int usage()
{
    std::cerr << "usage: dolmix-scenario [--window | --driver COMMAND] FILE...\n"
                 "Plays each scenario of each FILE on the game; prints one line per failure and\n"
                 "ends with \"N passed, M failed\". With --window the scenarios are played through\n"
                 "the real window, on the offscreen platform unless QT_QPA_PLATFORM says otherwise.\n"
                 "With --driver they are played through COMMAND, which speaks the driver protocol\n"
                 "(web/tests/page_driver.py plays them in the web page).\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv)
{
    using namespace dolmix::scenario;
    std::vector<std::string> files;
    bool throughWindow = false;
    std::string driver;
    // --driver takes the next argument as its command, once only; a second --driver, or one with
    // nothing after it, falls to the branch for unknown options.
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--window")
            throughWindow = true;
        else if (arg == "--driver" && i + 1 < argc && driver.empty())
            driver = argv[++i];
        else if (arg.starts_with("-"))
            return usage();
        else
            files.emplace_back(arg);
    }
    // Playing through the window and a driver at once is refused.
    if (files.empty() || (throughWindow && !driver.empty()))
        return usage();

    std::unique_ptr<QApplication> application;
    std::unique_ptr<Backend> backend;
    if (throughWindow) {
        // A platform already set in the environment is kept.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        // makeApplication receives the arguments; a null result ends the runner with status 1.
        application = dolmix::makeApplication(argc, argv);
        if (!application)
            return 1;
        backend = std::make_unique<WindowBackend>();
    } else if (!driver.empty()) {
        backend = std::make_unique<DriverBackend>(driver);
    } else {
        backend = std::make_unique<CoreBackend>();
    }
    const Tally total = runFiles(files, *backend, std::cout);
    // The back end is torn down before the closing line; for a driver that closes its input and
    // waits for the process to exit.
    backend.reset();
    return reportTally(total, std::cout);
}
