#pragma once

#include "testing/checker/checker.h"
#include "testing/checker/verdict.h"

namespace dolmix::check {

// Texts and stored values have the forms the game promises; every other rule relies on it.
void checkForms(const Game& game, Verdict& verdict);

// What the click, of the kind it turned out to be, had to change and had to leave alone.
void checkEvent(Event event, ControlId clicked, const Snapshot& before, const Game& game, const ClickResult& result,
                const Memory& memory, Verdict& verdict);

// What holds whenever the game waits for a click, given what has happened so far.
void checkAlways(const Game& game, const Memory& memory, Verdict& verdict);

}  // namespace dolmix::check
