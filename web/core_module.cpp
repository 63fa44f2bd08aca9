// The core as the page's WebAssembly module: one game, clicks in by control index, the changed
// controls out as JSON for the page to apply.
#include "play/game.h"
#include "web/control_text.h"
#include "web/page_random.h"

#include <emscripten/emscripten.h>

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>

namespace dolmix::web {

namespace {

class Session {
public:
    void start(std::uint32_t seed)
    {
        game_.reset();
        random_.emplace(seed);
        // The page was generated from the board a new game has, so it already shows it.
        game_.emplace(*random_);
    }

    // Runs one click and answers {"changes":[...]} or {"error":"..."}; the page then stops taking
    // clicks, since a game that threw is in no state the rules know.
    const char* click(int index)
    {
        reply_.clear();
        try {
            if (!game_)
                throw std::logic_error("the game has not started");
            if (index < 0 || index >= controlCount)
                throw std::out_of_range("no control has index " + std::to_string(index));
            const ClickResult result = game_->click(controlAt(index));
            reply_ = "{\"changes\":[";
            const ChangeSet& changes = result.changes;
            bool first = true;
            for (int i = 0; i < controlCount; ++i) {
                if (!changes.test(static_cast<std::size_t>(i)))
                    continue;
                if (!first)
                    reply_ += ',';
                first = false;
                appendControlJson(reply_, controlAt(i), game_->board()[controlAt(i)]);
            }
            reply_ += "],\"quit\":";
            reply_ += result.quit ? "true}" : "false}";
        } catch (const std::exception& error) {
            reply_ = "{\"error\":";
            appendJsonString(reply_, error.what());
            reply_ += '}';
        }
        return reply_.c_str();
    }

    PageRandom& random() { return *random_; }

private:
    std::optional<PageRandom> random_;
    std::optional<Game> game_;  // made after the source it draws from, destroyed before it
    std::string reply_;
};

// The module holds one game for the page's lifetime; JavaScript reaches it only through the
// functions below.
Session& session()
{
    static Session instance;
    return instance;
}

}  // namespace

}  // namespace dolmix::web

extern "C" {

EMSCRIPTEN_KEEPALIVE void dolmix_start(std::uint32_t seed) { dolmix::web::session().start(seed); }

EMSCRIPTEN_KEEPALIVE const char* dolmix_click(int index) { return dolmix::web::session().click(index); }

// For tests: from now on the dice come only from fed draws; what a click left unused comes back.
EMSCRIPTEN_KEEPALIVE void dolmix_use_fed_draws() { dolmix::web::session().random().useFedDrawsOnly(); }
EMSCRIPTEN_KEEPALIVE void dolmix_feed(double r)
{
    dolmix::web::session().random().useFedDrawsOnly();
    dolmix::web::session().random().fed().push(r);
}
EMSCRIPTEN_KEEPALIVE int dolmix_fed_left() { return static_cast<int>(dolmix::web::session().random().fed().queued()); }
EMSCRIPTEN_KEEPALIVE double dolmix_take_fed() { return dolmix::web::session().random().fed().next(); }
EMSCRIPTEN_KEEPALIVE int dolmix_take_exhausted()
{
    return dolmix::web::session().random().fed().takeExhausted() ? 1 : 0;
}
}
