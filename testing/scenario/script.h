#pragma once

#include "board/colour.h"
#include "board/controls.h"
#include "testing/expectation.h"

#include <iosfwd>
#include <string>
#include <vector>

namespace dolmix::scenario {

enum class Verb { Scenario, Roll, Draw, Click, Key, Expect, ExpectQuit, Invalid };

struct Step {
    int line = 0;
    Verb verb = Verb::Invalid;
    std::string word;            // the title, the key, the text or words expected, or the error of an invalid line
    std::vector<double> draws;   // roll and draw
    ControlId control{};
    Property property = Property::Text;
    Colour colour{};             // fore and back
    bool flag = false;           // visible, enabled, selected, focus, quit
};

// Splits a line as a shell does: blanks separate words, double quotes group (a backslash escapes
// a quote inside them), and an unquoted # starts a comment. An apostrophe is an ordinary letter,
// so titles read naturally. Returns false on an unterminated quote.
bool splitWords(const std::string& line, std::vector<std::string>& words);

// Reads a whole scenario file. Lines that cannot be understood become Invalid steps, so that
// they fail the scenario they stand in, at their own line.
std::vector<Step> parseScript(std::istream& in);

}  // namespace dolmix::scenario
