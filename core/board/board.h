#pragma once

#include "board/colour.h"
#include "board/controls.h"

#include <array>
#include <bitset>
#include <string>
#include <string_view>

namespace dolmix {

// What one control holds. Texts are short ("Neljä samaa" is the longest), so they stay in the
// string's own small buffer and rewriting them never allocates.
struct ControlState {
    std::string text;
    Colour fore;
    Colour back;
    bool visible = true;
    bool enabled = true;
    bool selected = false;
    friend bool operator==(const ControlState&, const ControlState&) = default;
};

using ChangeSet = std::bitset<controlCount>;

// The board is the game's store: every score lives only as the text of its cell. It remembers
// which controls changed since the window last caught up, so the window redraws only those.
class Board {
public:
    Board();  // every control as the window opens

    const ControlState& operator[](ControlId id) const { return controls_[id.index]; }
    std::string_view text(ControlId id) const { return controls_[id.index].text; }

    void setText(ControlId id, std::string_view text);
    void setNumber(ControlId id, int value);
    void clearText(ControlId id) { setText(id, {}); }
    void setFore(ControlId id, Colour colour);
    void setBack(ControlId id, Colour colour);
    void setVisible(ControlId id, bool visible);
    void setEnabled(ControlId id, bool enabled);
    void setSelected(ControlId id, bool selected);

    const ChangeSet& changes() const { return changed_; }
    void clearChanges() { changed_.reset(); }

    friend bool operator==(const Board& a, const Board& b) { return a.controls_ == b.controls_; }

private:
    std::array<ControlState, controlCount> controls_;
    ChangeSet changed_;
};

// The value of a board text: 0 for the empty text, otherwise its decimal digits.
int readNumber(std::string_view text);

// A whole number in the board's text form: decimal digits, "0" for zero, no sign or padding.
struct NumberText {
    std::array<char, 8> digits{};
    std::size_t length = 0;
    std::string_view view() const { return {digits.data(), length}; }
};
NumberText numberText(int value);

// The face a person sees on a die: the topmost visible face picture over it, or 0 when none is
// shown. Pictures of higher faces lie above those of lower ones. `isVisible(id)` answers for a
// face picture, from the board or from what a view last showed of it.
template <typename IsVisible>
int topFace(int die, IsVisible isVisible)
{
    for (int face = faceCount; face >= 1; --face)
        if (isVisible(facePicture(die, face)))
            return face;
    return 0;
}
inline int topFace(const Board& board, int die)
{
    return topFace(die, [&board](ControlId id) { return board[id].visible; });
}

// The face operations: they change only the visible flags of the face pictures.
void onko(Board& board);        // show the face of every die that has a value
void tyhjaksi(Board& board);    // hide all 30 face pictures
void kuutosiksi(Board& board);  // show face six on every die

}  // namespace dolmix
