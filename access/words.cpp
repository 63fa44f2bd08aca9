#include "access/words.h"

#include "board/design.h"
#include "play/game.h"

namespace dolmix {

namespace {

std::string number(int value) { return std::to_string(value); }

// A score cell says what a person reads from its text and colours: a scored value; the player in
// turn's open cell (the white column) as "vuorossa", with the green suggestion after a throw; an
// open cell of another player in the game as "vapaa".
std::string scoreCellValue(const GameState& state, SheetPosition cell, std::string_view text, bool scored)
{
    const std::string shown(text);
    if (scored)
        return "kirjattu " + shown;
    if (cell.player == state.currentPlayer)
        return shown.empty() ? "vuorossa" : "vuorossa, ehdotus " + shown;
    if (cell.player <= state.playerCount)
        return shown.empty() ? "vapaa" : "vapaa, " + shown;
    return shown;
}

SpokenRole roleOfKind(Kind kind)
{
    switch (kind) {
    case Kind::Label: return SpokenRole::Text;
    case Kind::Picture: return SpokenRole::Picture;
    case Kind::PushButton: return SpokenRole::Button;
    case Kind::RadioButton: return SpokenRole::Option;
    case Kind::TextBox: return SpokenRole::TextBox;
    }
    return SpokenRole::Text;
}

}  // namespace

bool followsTheGame(ControlId id)
{
    return isDie(id) || isSheetCell(id) || id == control::throwButton || id == control::bestScoreBox;
}

ControlWords describeControl(const Board& board, const GameState& state, ControlId id)
{
    const ControlState& shown = board[id];
    ControlWords words;
    words.role = roleOfKind(design[id.index].kind);
    words.visible = shown.visible;
    words.enabled = shown.enabled;
    words.baseName = shown.text;

    if (isDie(id)) {
        const int die = dieNumber(id);
        words.role = SpokenRole::Die;
        words.pressable = true;
        words.baseName = "Noppa " + number(die);
        // A die says the face a person sees on it, or that it shows none.
        const int face = topFace(board, die);
        words.released = face == 0;
        words.value = words.released ? std::string("vapautettu") : number(face);
    } else if (const auto cell = sheetPositionOf(id)) {
        words.baseName = std::string(design[captionOfRow(cell->sheetRow).index].text) + ", pelaaja " + number(cell->player);
        if (isScoreRow(cell->sheetRow)) {
            words.role = SpokenRole::ScoreCell;
            words.pressable = true;
            words.checkable = true;
            words.checked = isScored(state, cell->player, cell->sheetRow);
            words.value = scoreCellValue(state, *cell, shown.text, words.checked);
        } else {
            words.value = shown.text;  // upper total, bonus, grand total
        }
    } else if (id == control::bestScoreBox) {
        words.baseName = "Paras tulos";
        words.value = shown.text;
    } else if (id == control::throwCounter) {
        words.baseName.clear();  // the throw counter is never shown, so it says nothing either
    }

    words.name = words.value.empty() ? words.baseName : words.baseName + ", " + words.value;
    words.description = words.value;
    if (id == control::throwButton) {
        // Heitä keeps its name; with the focus on it a screen reader also hears whose turn it is,
        // and where the dice and the sheet are for someone who plays by keys.
        words.description = shown.enabled ? "pelaajan " + number(state.currentPlayer) + " vuoro" : "peli päättyi";
        words.description += ". F6: nopat ja pöytäkirja";
    }
    return words;
}

namespace {

// The throw counted on the board, with the dice it left.
std::string throwsOf(const Board& board)
{
    std::string news = "Heitto " + std::string(board.text(control::throwCounter)) + ":";
    for (int die = 1; die <= diceCount; ++die)
        news += (die == 1 ? " " : ", ") + std::string(board.text(dieLabel(die)));
    return news;
}

bool ended(const Board& board) { return !board[control::throwButton].enabled; }

}  // namespace

GameNews::GameNews(const Board& board, const GameState& state)
    : counter_(board.text(control::throwCounter)), player_(state.currentPlayer), ended_(ended(board))
{
}

// One click brings one piece of news at most: a throw, or the end of a turn, or of the game.
std::string GameNews::after(const Board& board, const GameState& state)
{
    std::string counter(board.text(control::throwCounter));
    const bool gameEnded = ended(board);
    // A release or a die brought back changes the dice but not the count of throws. A turn ends
    // when its throws are cleared (a score, or a new game), even when the same player is in turn
    // again, as in a game of one.
    const bool thrown = !counter.empty() && counter != counter_;
    const bool turnEnded = !counter_.empty() && counter.empty();
    const bool turnPassed = turnEnded || state.currentPlayer != player_;
    std::string news;
    if (thrown)
        news = throwsOf(board);
    else if (gameEnded && !ended_)
        news = "peli päättyi";
    else if (!gameEnded && turnPassed)
        news = "pelaajan " + number(state.currentPlayer) + " vuoro";
    counter_ = std::move(counter);
    player_ = state.currentPlayer;
    ended_ = gameEnded;
    return news;
}

}  // namespace dolmix
