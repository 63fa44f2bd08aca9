/*
 * Holds every control's state, starting from the design table. Each setter marks a control as
 * changed only when its value really differs, so the window redraws only those controls.
 * readNumber and numberText convert between scores and cell texts and throw on anything but plain
 * decimal digits. The face operations change only which face pictures are visible.
 */
#include "board/board.h"

#include "board/design.h"

#include <charconv>
#include <stdexcept>

namespace dolmix {

Board::Board()
{
    for (std::size_t i = 0; i < controls_.size(); ++i) {
        const ControlSpec& spec = design[i];
        controls_[i] = {std::string(spec.text), spec.fore, spec.back, spec.visible, spec.enabled, false};
    }
}

void Board::setText(ControlId id, std::string_view text)
{
    std::string& current = controls_[id.index].text;
    // Rewriting the same text leaves the control out of the change set.
    if (current == text)
        return;
    current.assign(text);
    changed_.set(id.index);
}

void Board::setNumber(ControlId id, int value) { setText(id, numberText(value).view()); }

namespace {
template <typename T>
void assignTracked(T& field, T value, ChangeSet& changed, ControlId id)
{
    if (field == value)
        return;
    field = value;
    changed.set(id.index);
}
}  // namespace

void Board::setFore(ControlId id, Colour colour) { assignTracked(controls_[id.index].fore, colour, changed_, id); }
void Board::setBack(ControlId id, Colour colour) { assignTracked(controls_[id.index].back, colour, changed_, id); }
void Board::setVisible(ControlId id, bool visible) { assignTracked(controls_[id.index].visible, visible, changed_, id); }
void Board::setEnabled(ControlId id, bool enabled) { assignTracked(controls_[id.index].enabled, enabled, changed_, id); }
void Board::setSelected(ControlId id, bool selected) { assignTracked(controls_[id.index].selected, selected, changed_, id); }

int readNumber(std::string_view text)
{
    if (text.empty())
        return 0;
    int value = 0;
    // "12a" stops before the end and "-3" parses as negative, so both throw. So does a value too
    // large for an int.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Only the game writes board texts, always in number form; anything else is a bug worth stopping on.
    if (error != std::errc{} || end != text.data() + text.size() || value < 0)
        throw std::logic_error("board text is not a number: \"" + std::string(text) + "\"");
    return value;
}

NumberText numberText(int value)
{
    NumberText result;
    // Eight characters hold up to 99999999. A larger value fails the conversion, and a negative
    // one is refused after it.
    const auto [end, error] = std::to_chars(result.digits.data(), result.digits.data() + result.digits.size(), value);
    if (error != std::errc{} || value < 0)
        throw std::logic_error("number out of the board's range");
    result.length = static_cast<std::size_t>(end - result.digits.data());
    return result;
}

void onko(Board& board)
{
    for (int die = 1; die <= diceCount; ++die) {
        const int value = readNumber(board.text(dieLabel(die)));
        // Only shows pictures and never hides one. A label that is empty, 0 or above six shows
        // nothing new, and topFace still reports the highest picture left visible.
        if (value >= 1 && value <= faceCount)
            board.setVisible(facePicture(die, value), true);
    }
}

void tyhjaksi(Board& board)
{
    for (int die = 1; die <= diceCount; ++die)
        for (int face = 1; face <= faceCount; ++face)
            board.setVisible(facePicture(die, face), false);
}

void kuutosiksi(Board& board)
{
    for (int die = 1; die <= diceCount; ++die)
        board.setVisible(facePicture(die, faceCount), true);
}

}  // namespace dolmix
