/*
 * Runs the driver as a shell command joined by two pipes, and turns each back-end call into one
 * request line and one answer line. ask does the exchange and raises ScenarioError for any answer
 * but ok; act adds the queued draws to clicks and keys and refills the queue from the answer.
 * startGame must come first, since act uses the queue it takes.
 */
#include "testing/scenario/driver_backend.h"

#include <csignal>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace dolmix::scenario {

DriverBackend::DriverBackend(const std::string& command)
{
    // A driver that dies shows as an unanswered request, not as a signal that ends the runner.
    std::signal(SIGPIPE, SIG_IGN);
    // down carries requests to the driver; up carries its answers back.
    int down[2];
    int up[2];
    if (pipe(down) != 0 || pipe(up) != 0)
        throw ScenarioError("cannot make pipes for the driver");
    child_ = fork();
    if (child_ < 0)
        throw ScenarioError("cannot start the driver");
    // In the child the pipe ends become standard input and output, and all four original
    // descriptors are closed.
    if (child_ == 0) {
        dup2(down[0], STDIN_FILENO);
        dup2(up[1], STDOUT_FILENO);
        close(down[0]);
        close(down[1]);
        close(up[0]);
        close(up[1]);
        execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
        // Reached only when exec fails; 127 is the shell's status for a command that could not be
        // run.
        _exit(127);
    }
    // The parent drops the ends the child uses; kept open, the up pipe would never reach end of
    // file once the driver exits.
    close(down[0]);
    close(up[1]);
    toDriver_ = fdopen(down[1], "w");
    fromDriver_ = fdopen(up[0], "r");
}

DriverBackend::~DriverBackend()
{
    // Closing its input tells the driver to finish; it closes its browser and exits.
    if (toDriver_)
        std::fclose(toDriver_);
    if (fromDriver_)
        std::fclose(fromDriver_);
    if (child_ > 0)
        waitpid(child_, nullptr, 0);
}

std::string DriverBackend::ask(const std::string& request)
{
    // The stream buffers, so without the flush the driver would wait for a line still held in the
    // runner.
    std::fputs((request + "\n").c_str(), toDriver_);
    std::fflush(toDriver_);
    std::string answer;
    for (int c = std::fgetc(fromDriver_); c != EOF && c != '\n'; c = std::fgetc(fromDriver_))
        answer += static_cast<char>(c);
    if (answer == "ok")
        return {};
    if (answer.starts_with("ok "))
        return answer.substr(3);
    if (answer.starts_with("error "))
        throw ScenarioError("the driver says: " + answer.substr(6));
    // An empty answer is what end of file gives, that is, a driver that has exited.
    throw ScenarioError(answer.empty() ? "the driver stopped answering" : "the driver answered: " + answer);
}

void DriverBackend::startGame(RandomSource& random)
{
    draws_ = dynamic_cast<QueuedRandom*>(&random);
    if (!draws_)
        throw ScenarioError("the driver back end needs the runner's queued draws");
    ask("start");
}

void DriverBackend::act(const std::string& request)
{
    std::ostringstream line;
    // Seventeen significant digits let each double be read back as the same value.
    line.precision(17);
    line << request;
    while (draws_->queued() > 0)
        line << ' ' << draws_->next();
    // Example: with 0.1 and 0.5 queued the request is "click NAME 0.1 0.5"; the answer "ok 0 0.5"
    // leaves 0.5 queued again.
    std::istringstream answer(ask(line.str()));
    int exhausted = 0;
    answer >> exhausted;
    for (double left = 0; answer >> left;)
        draws_->push(left);
    // Asking the emptied queue marks it exhausted, as the game's own draw from it would have.
    if (exhausted != 0 && draws_->queued() == 0)
        draws_->next();
}

void DriverBackend::click(ControlId control) { act("click " + std::string(nameOf(control))); }

void DriverBackend::pressKey(Key key) { act("key " + std::string(nameOfKey(key))); }

std::string DriverBackend::text(ControlId control) { return ask("text " + std::string(nameOf(control))); }

std::string DriverBackend::says(ControlId control) { return ask("says " + std::string(nameOf(control))); }

Colour DriverBackend::colour(ControlId control, Property property)
{
    const std::string answer = ask("colour " + std::string(nameOf(control)) + " " + std::string(propertyName(property)));
    int red = 0;
    int green = 0;
    int blue = 0;
    char comma1 = 0;
    char comma2 = 0;
    std::istringstream in(answer);
    if (!(in >> red >> comma1 >> green >> comma2 >> blue) || comma1 != ',' || comma2 != ',')
        throw ScenarioError("the driver gave no colour: " + answer);
    return Colour::of(static_cast<std::uint8_t>(red), static_cast<std::uint8_t>(green), static_cast<std::uint8_t>(blue));
}

bool DriverBackend::flag(ControlId control, Property property)
{
    // Anything but exactly 1 reads as false.
    return ask("flag " + std::string(nameOf(control)) + " " + std::string(propertyName(property))) == "1";
}

bool DriverBackend::quitRequested() { return ask("quit") == "1"; }

}  // namespace dolmix::scenario
