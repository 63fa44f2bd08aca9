/*
 * Writes a recorded click list and its finding as scenario text. Comments come first, then the
 * title, then for each step the draws it consumed as roll or draw lines, followed by its click
 * line. The finding follows as a comment, then expect lines for the values shown. Line breaks in
 * comments, title and message become spaces. Text values are quoted and escaped, and a text that
 * cannot be quoted loses its expect line.
 */
#include "testing/checker/scenario_text.h"

#include <charconv>
#include <optional>

namespace dolmix::check {

namespace {

// Uses exact double equality with drawOfFace, so a draw matching no face's draw yields no face.
std::optional<int> faceOf(double draw)
{
    for (int face = 1; face <= faceCount; ++face)
        if (draw == drawOfFace(face))
            return face;
    return std::nullopt;
}

// The shortest decimal that reads back as the same double.
std::string exactDecimal(double value)
{
    std::array<char, 32> buffer{};
    // to_chars without a format gives the shortest text that reads back exactly. If the buffer is
    // too small, to_string is used instead, with six decimals.
    const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return error == std::errc{} ? std::string(buffer.data(), end) : std::to_string(value);
}

// Plain faces go on roll lines, anything else on draw lines, in the order the game takes them.
void writeDraws(std::string& out, const std::vector<double>& draws)
{
    // Draws of one kind share a line. Faces 3 and 5, then a draw that is no face, then face 6 give
    // "roll 3 5", "draw …", "roll 6"; a step with no draws writes nothing.
    std::string line;
    bool faces = false;
    for (const double draw : draws) {
        const auto face = faceOf(draw);
        if (!line.empty() && faces != face.has_value()) {
            out += line + '\n';
            line.clear();
        }
        faces = face.has_value();
        if (line.empty())
            line = faces ? "roll" : "draw";
        line += ' ' + (faces ? std::to_string(*face) : exactDecimal(draw));
    }
    if (!line.empty())
        out += line + '\n';
}

// A scenario word in double quotes; false where no line can hold the value.
bool quoteWord(std::string_view text, std::string& word)
{
    // Quotes and backslashes get a backslash. A newline or NUL makes the value unwritable;
    // carriage returns pass through.
    word = "\"";
    for (const char c : text) {
        if (c == '\n' || c == '\0')
            return false;
        if (c == '"' || c == '\\')
            word += '\\';
        word += c;
    }
    word += '"';
    return true;
}

std::string oneLine(std::string text)
{
    for (char& c : text)
        if (c == '\n' || c == '\r')
            c = ' ';
    return text;
}

}  // namespace

std::string scenarioText(const std::vector<std::string>& comments, const std::string& title,
                         const std::vector<Step>& steps, const Finding& finding)
{
    std::string out;
    for (const std::string& comment : comments)
        out += "# " + oneLine(comment) + '\n';
    out += "scenario " + oneLine(title) + '\n';
    for (const Step& step : steps) {
        writeDraws(out, step.draws);
        out += "click " + std::string(nameOf(step.control)) + '\n';
    }
    // The rule "probe" marks a reached target, not a broken promise.
    if (finding.rule == "probe")
        out += "# reached: " + oneLine(finding.message) + '\n';
    else
        out += "# broken promise (" + finding.rule + "): " + oneLine(finding.message) + '\n';
    for (const ShownValue& shown : finding.shown) {
        std::string value = shown.value;
        // Only text values are quoted; other properties are written as they are. An unquotable
        // text skips only its own expect line.
        if (shown.property == ShownValue::Property::Text && !quoteWord(shown.value, value))
            continue;
        out += "expect " + std::string(nameOf(shown.control)) + ' ' + std::string(propertyName(shown.property)) + ' ' +
               value + '\n';
    }
    return out;
}

}  // namespace dolmix::check
