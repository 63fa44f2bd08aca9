#pragma once

#include "testing/scenario/backend.h"

#include <cstdio>
#include <string>
#include <sys/types.h>
#include <vector>

namespace dolmix::scenario {

// Plays scenarios through another program, the driver, that speaks a line protocol on its
// standard input and output: the web page's driver plays them in a real browser. The draws a
// scenario queued travel with each click, and the ones the game left unused come back, so that
// the runner keeps its own account of them.
//
//   start                      -> ok
//   click NAME [DRAW...]       -> ok EXHAUSTED [LEFT...]
//   key KEY [DRAW...]          -> ok EXHAUSTED [LEFT...]
//   text NAME                  -> ok TEXT
//   says NAME                  -> ok WORDS (the name a screen reader speaks)
//   colour NAME fore|back      -> ok R,G,B
//   flag NAME PROPERTY         -> ok 0|1
//   quit                       -> ok 0|1
// Any request may be answered "error MESSAGE" instead.
class DriverBackend final : public Backend {
public:
    explicit DriverBackend(const std::string& command);
    ~DriverBackend() override;
    DriverBackend(const DriverBackend&) = delete;
    DriverBackend& operator=(const DriverBackend&) = delete;

    void startGame(RandomSource& random) override;
    void click(ControlId control) override;
    void pressKey(Key key) override;
    std::string says(ControlId control) override;
    std::string text(ControlId control) override;
    Colour colour(ControlId control, Property property) override;
    bool flag(ControlId control, Property property) override;
    bool quitRequested() override;

private:
    std::string ask(const std::string& request);  // the answer after "ok "
    void act(const std::string& request);         // a click or key, with the queued draws

    pid_t child_ = -1;
    std::FILE* toDriver_ = nullptr;
    std::FILE* fromDriver_ = nullptr;
    QueuedRandom* draws_ = nullptr;
};

}  // namespace dolmix::scenario
