/*
 * Turns a scenario file into steps, one per line that holds words, each carrying its line number.
 * Lines are read with a length cap, split into words with double quotes and backslash escapes, and
 * matched by their first word. Every problem becomes a step holding its message, which the runner
 * reports at that line, so parsing goes on to the end of the input. Control names, key names,
 * faces, draws, colours and flags are all checked here.
 */
#include "testing/scenario/script.h"

#include "access/keyboard.h"
#include "play/random_source.h"
#include "testing/parse_number.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <istream>

namespace dolmix::scenario {

namespace {

// Bytes kept of one line; a longer line becomes a single malformed step.
constexpr std::size_t longestLine = 4096;

bool parseFlag(std::string_view text, bool& flag)
{
    if (text != "0" && text != "1")
        return false;
    flag = text == "1";
    return true;
}

// A colour is a role name, a named colour, or R,G,B with each part 0 to 255, tried in that order.
bool parseColour(std::string_view text, Colour& colour)
{
    if (const auto role = roleNamed(text)) {
        colour = Colour::system(*role);
        return true;
    }
    for (const NamedColour& named : namedColours) {
        if (named.name == text) {
            colour = named.colour;
            return true;
        }
    }
    // Example: for "12,34,56" the first two parts end at a comma and are cut off with it, leaving
    // "34,56", then "56"; the last part must be all that remains, so "12,34,56,7" fails, since
    // parseNumber rejects "56,7".
    std::array<int, 3> parts{};
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const std::size_t comma = i < 2 ? text.find(',') : text.size();
        if (comma == std::string_view::npos || !parseNumber(text.substr(0, comma), parts[i]) || parts[i] < 0 ||
            parts[i] > 255)
            return false;
        text.remove_prefix(i < 2 ? comma + 1 : comma);
    }
    colour = Colour::of(static_cast<std::uint8_t>(parts[0]), static_cast<std::uint8_t>(parts[1]),
                        static_cast<std::uint8_t>(parts[2]));
    return true;
}

// Leaves verb as Step's default and puts the message in word.
Step invalid(int line, std::string message)
{
    Step step;
    step.line = line;
    step.word = std::move(message);
    return step;
}

// Joins with single spaces, so runs of blanks inside a title come out as one.
std::string joinFrom(const std::vector<std::string>& words, std::size_t first)
{
    std::string joined;
    for (std::size_t i = first; i < words.size(); ++i) {
        if (i > first)
            joined += ' ';
        joined += words[i];
    }
    return joined;
}

Step parseExpect(int line, const std::vector<std::string>& words)
{
    Step step;
    step.line = line;
    // expect quit takes only a flag, without a control or property.
    if (words.size() == 3 && words[1] == "quit") {
        step.verb = Verb::ExpectQuit;
        if (!parseFlag(words[2], step.flag))
            return invalid(line, "malformed line: expect quit takes 0 or 1");
        return step;
    }
    if (words.size() != 4)
        return invalid(line, "malformed line: expect takes NAME PROPERTY VALUE");
    const auto control = findControl(words[1]);
    if (!control)
        return invalid(line, "unknown control \"" + words[1] + "\"");
    step.control = *control;
    const auto property = propertyNamed(words[2]);
    if (!property)
        return invalid(line, "unknown property \"" + words[2] + "\"");
    step.verb = Verb::Expect;
    step.property = *property;
    const std::string& value = words[3];
    // The value is read by the property's kind: text as given, colours parsed, the rest as 0 or 1.
    switch (step.property) {
    case Property::Text:
    case Property::Says:
        step.word = value;
        return step;
    case Property::Fore:
    case Property::Back:
        if (!parseColour(value, step.colour))
            return invalid(line, "malformed line: \"" + value + "\" is neither R,G,B nor a colour role");
        return step;
    default:
        if (!parseFlag(value, step.flag))
            return invalid(line, "malformed line: " + words[2] + " takes 0 or 1");
        return step;
    }
}

Step parseWords(int line, const std::vector<std::string>& words)
{
    const std::string& verb = words[0];
    Step step;
    step.line = line;
    if (verb == "scenario") {
        if (words.size() < 2)
            return invalid(line, "malformed line: scenario needs a title");
        step.verb = Verb::Scenario;
        step.word = joinFrom(words, 1);
    } else if (verb == "roll" || verb == "draw") {
        // roll turns each die face into that face's draw; draw takes raw values in [0, 1).
        const bool faces = verb == "roll";
        if (words.size() < 2)
            return invalid(line, "malformed line: " + verb + " needs at least one value");
        step.verb = faces ? Verb::Roll : Verb::Draw;
        for (std::size_t i = 1; i < words.size(); ++i) {
            if (faces) {
                int face = 0;
                if (!parseNumber(words[i], face) || face < 1 || face > 6)
                    return invalid(line, "malformed line: \"" + words[i] + "\" is not a die face 1-6");
                step.draws.push_back(drawOfFace(face));
            } else {
                double r = 0;
                // The negated test also rejects NaN, which fails every comparison.
                if (!parseNumber(words[i], r) || !(r >= 0.0 && r < 1.0))
                    return invalid(line, "malformed line: \"" + words[i] + "\" is not a draw 0 <= R < 1");
                step.draws.push_back(r);
            }
        }
    } else if (verb == "click") {
        if (words.size() != 2)
            return invalid(line, "malformed line: click takes one control name");
        const auto control = findControl(words[1]);
        if (!control)
            return invalid(line, "unknown control \"" + words[1] + "\"");
        step.verb = Verb::Click;
        step.control = *control;
    } else if (verb == "key") {
        if (words.size() != 2)
            return invalid(line, "malformed line: key takes one key name");
        if (!keyNamed(words[1]))
            return invalid(line, "unknown key \"" + words[1] + "\"");
        step.verb = Verb::Key;
        step.word = words[1];
    } else if (verb == "expect") {
        return parseExpect(line, words);
    } else {
        // A long unknown verb is cut to 40 bytes in the message.
        std::string shown = verb.size() > 40 ? verb.substr(0, 40) + "..." : verb;
        return invalid(line, "unknown command \"" + shown + "\"");
    }
    return step;
}

// Reads one line, keeping at most longestLine bytes of it; tells whether the line was longer.
bool readLine(std::istream& in, std::string& line, bool& tooLong)
{
    line.clear();
    tooLong = false;
    char c = 0;
    bool any = false;
    // Bytes past the cap are still read up to the newline, so the next line starts in its place.
    while (in.get(c)) {
        any = true;
        if (c == '\n')
            return true;
        if (line.size() < longestLine)
            line += c;
        else
            tooLong = true;
    }
    // A last line with no newline still counts; an empty stream returns false.
    return any;
}

}  // namespace

// Splits on spaces, tabs and carriage returns; a double-quoted stretch may hold blanks, and a
// backslash escapes only a quote or a backslash, so say "a \"b\"" gives say and a "b". Returns
// false when a quote is left open.
bool splitWords(const std::string& line, std::vector<std::string>& words)
{
    words.clear();
    std::string word;
    bool inWord = false;
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quoted) {
            if (c == '"')
                quoted = false;
            else if (c == '\\' && i + 1 < line.size() && (line[i + 1] == '"' || line[i + 1] == '\\'))
                word += line[++i];
            else
                word += c;
        } else if (c == '"') {
            quoted = true;
            // Setting inWord here lets "" give an empty word.
            inWord = true;
        } else if (c == ' ' || c == '\t' || c == '\r') {
            if (inWord)
                words.push_back(std::move(word));
            word.clear();
            inWord = false;
        } else if (c == '#' && !inWord) {
            break;
        } else {
            word += c;
            inWord = true;
        }
    }
    if (quoted)
        return false;
    if (inWord)
        words.push_back(std::move(word));
    return true;
}

std::vector<Step> parseScript(std::istream& in)
{
    std::vector<Step> steps;
    std::string line;
    std::vector<std::string> words;
    bool tooLong = false;
    // number counts every line, blank ones included, so each step carries its line in the file.
    for (int number = 1; readLine(in, line, tooLong); ++number) {
        if (tooLong)
            steps.push_back(invalid(number, "malformed line: longer than " + std::to_string(longestLine) + " bytes"));
        else if (line.find('\0') != std::string::npos)
            steps.push_back(invalid(number, "malformed line: it holds a NUL byte"));
        else if (!splitWords(line, words))
            steps.push_back(invalid(number, "malformed line: unterminated quote"));
        else if (!words.empty())
            steps.push_back(parseWords(number, words));
    }
    return steps;
}

}  // namespace dolmix::scenario
