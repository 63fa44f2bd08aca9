/*
 * Answers help, version or a bad option before any display opens; otherwise runs the game.
 */
#include "window/application.h"
#include "window/command_line.h"

int main(int argc, char** argv)
{
    if (const auto answered = dolmix::answerCommandLine(argc, argv))
        return *answered;
    return dolmix::runGame(argc, argv);
}
