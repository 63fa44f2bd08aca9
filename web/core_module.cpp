// The core as the page's WebAssembly module: one game, clicks and keys in, the changed controls,
// their words for assistive technology and the news of the click out as JSON for the page to apply.
#include "access/keyboard.h"
#include "access/words.h"
#include "play/game.h"
#include "web/control_text.h"
#include "web/page_random.h"

#include <emscripten/emscripten.h>

#include <array>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

namespace dolmix::web {

namespace {

// Whether the page gives a control the words describeControl works out. The best score box is a
// read-only text field labelled by its caption: a screen reader reads its value after that name,
// so its words would say the score twice.
bool spokenOnPage(ControlId id) { return followsTheGame(id) && id != control::bestScoreBox; }

// What the page's polite live region tells of a click. A die says its own new state as the
// toggle button it is, so its words would be heard twice.
std::string newsOf(const ClickOutcome& outcome)
{
    if (outcome.kind == Outcome::DieReleased || outcome.kind == Outcome::DieKept)
        return {};
    return clickWords(outcome);
}

class Session {
public:
    void start(std::uint32_t seed)
    {
        game_.reset();
        random_.emplace(seed);
        // The page was generated from the board a new game has, so it already shows it, words
        // and all.
        game_.emplace(*random_);
        keyboard_ = BoardKeyboard{};
        for (const ControlId id : allControls)
            said_[id.index] = describeControl(game_->board(), game_->state(), id);
    }

    // Runs one click and answers with what changed (see reply()) or {"error":"..."}; the page
    // then stops taking clicks, since a game that threw is in no state the rules know.
    const char* click(int index)
    {
        return guarded([&] {
            if (index < 0 || index >= controlCount)
                throw std::out_of_range("no control has index " + std::to_string(index));
            reply(game_->click(controlAt(index)), true);
        });
    }

    // Runs one key, numbered as Key counts them, by the board's keyboard rules: a key on a die or
    // a cell is the click on it. The answer is a click's, with "handled" saying whether the key
    // was the board's, so the page should do nothing more with it.
    const char* key(int number)
    {
        return guarded([&] {
            const auto name = number >= 0 && number <= static_cast<int>(Key::Escape)
                                  ? std::optional(static_cast<Key>(number))
                                  : std::nullopt;
            if (!name)
                throw std::out_of_range("no key has number " + std::to_string(number));
            const KeyOutcome outcome = keyboard_.key(*name, game_->state());
            reply(outcome.press ? game_->click(*outcome.press) : ClickResult{}, outcome.handled);
        });
    }

    void leaveBoard() { keyboard_.leaveBoard(); }

    // The control Tab (or Shift+Tab, backwards) moves to from the control of this index; from
    // anything else, -1 for instance, the first stop (or the last).
    int tabStop(int index, bool backwards) const
    {
        const ControlId from = index >= 0 && index < controlCount ? controlAt(index)
                               : backwards                        ? tabOrder.front()
                                                                  : tabOrder.back();
        return nextTabStop(game_->board(), from, backwards).index;
    }

    PageRandom& random() { return *random_; }

private:
    template <typename Run>
    const char* guarded(Run run)
    {
        reply_.clear();
        try {
            if (!game_)
                throw std::logic_error("the game has not started");
            run();
        } catch (const std::exception& error) {
            reply_ = "{\"error\":";
            appendJsonString(reply_, error.what());
            reply_ += '}';
        }
        return reply_.c_str();
    }

    // {"changes":[[index,text,fore,back,visible,enabled,selected],...],"quit":bool,
    //  "words":[[index,name,description,checked,released,before],...],"news":"...",
    //  "focus":index or null,"region":"controls"|"dice"|"sheet","handled":bool}
    // checked is null for what is not a score cell, released null for what is not a die; before,
    // for a sheet cell alone, the words a screen reader reads ahead of its text.
    void reply(const ClickResult& result, bool handled)
    {
        const Board& board = game_->board();
        const GameState& state = game_->state();
        reply_ = "{\"changes\":[";
        bool first = true;
        for (const ControlId id : allControls) {
            if (!result.changes.test(id.index))
                continue;
            if (!std::exchange(first, false))
                reply_ += ',';
            appendControlJson(reply_, id, board[id]);
        }
        reply_ += "],\"quit\":";
        reply_ += result.quit ? "true" : "false";
        // The words follow from the whole board and state, not only from the controls a click
        // changed: a die's words change when the face over it does. So all are worked out again
        // and those that differ from what the page was last told are sent.
        reply_ += ",\"words\":[";
        first = true;
        for (const ControlId id : allControls) {
            if (!spokenOnPage(id))
                continue;
            ControlWords words = describeControl(board, state, id);
            ControlWords& before = said_[id.index];
            if (words == before)
                continue;
            if (!std::exchange(first, false))
                reply_ += ',';
            reply_ += '[' + std::to_string(id.index) + ',';
            appendJsonString(reply_, words.name);
            reply_ += ',';
            appendJsonString(reply_, words.description);
            reply_ += words.checkable ? (words.checked ? ",true" : ",false") : ",null";
            reply_ += words.pressable && !words.checkable ? (words.released ? ",true" : ",false") : ",null";
            if (isSheetCell(id)) {
                reply_ += ',';
                appendJsonString(reply_, wordsBeforeText(words, board.text(id)));
            }
            reply_ += ']';
            before = std::move(words);
        }
        reply_ += "],\"news\":";
        appendJsonString(reply_, newsOf(result.outcome));
        reply_ += ",\"focus\":";
        const auto focus = keyboard_.focused(state);
        reply_ += focus ? std::to_string(focus->index) : "null";
        reply_ += ",\"region\":";
        switch (keyboard_.region()) {
        case Region::Controls: reply_ += "\"controls\""; break;
        case Region::Dice: reply_ += "\"dice\""; break;
        case Region::Sheet: reply_ += "\"sheet\""; break;
        }
        reply_ += ",\"handled\":";
        reply_ += handled ? "true}" : "false}";
    }

    std::optional<PageRandom> random_;
    std::optional<Game> game_;  // made after the source it draws from, destroyed before it
    BoardKeyboard keyboard_;
    std::array<ControlWords, controlCount> said_;  // the words the page has, by control index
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

// A key by its place in the list the page was generated with; see Session::key.
EMSCRIPTEN_KEEPALIVE const char* dolmix_key(int key) { return dolmix::web::session().key(key); }

// The focus went to a button, an option or a box by other means than the board's keys.
EMSCRIPTEN_KEEPALIVE void dolmix_leave_board() { dolmix::web::session().leaveBoard(); }

EMSCRIPTEN_KEEPALIVE int dolmix_tab_stop(int index, int backwards)
{
    return dolmix::web::session().tabStop(index, backwards != 0);
}

// For tests: from now on the dice come only from fed draws; what a click left unused comes back.
EMSCRIPTEN_KEEPALIVE void dolmix_use_fed_draws() { dolmix::web::session().random().useFedDrawsOnly(); }
EMSCRIPTEN_KEEPALIVE void dolmix_feed(double r)
{
    dolmix::web::session().random().useFedDrawsOnly();
    dolmix::web::session().random().fed().push(r);
}
// The draw that gives a face, as the core throws its dice: for tests that choose faces.
EMSCRIPTEN_KEEPALIVE double dolmix_draw_of_face(int face) { return dolmix::drawOfFace(face); }
EMSCRIPTEN_KEEPALIVE int dolmix_fed_left() { return static_cast<int>(dolmix::web::session().random().fed().queued()); }
EMSCRIPTEN_KEEPALIVE double dolmix_take_fed() { return dolmix::web::session().random().fed().next(); }
EMSCRIPTEN_KEEPALIVE int dolmix_take_exhausted()
{
    return dolmix::web::session().random().fed().takeExhausted() ? 1 : 0;
}
}
