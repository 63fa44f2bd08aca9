#include "access/words.h"

#include "board/design.h"
#include "play/game.h"

#include <cctype>

namespace dolmix {

namespace {

std::string number(int value) { return std::to_string(value); }

constexpr std::string_view releasedWord = "vapautettu";
constexpr std::string_view gameOverWords = "peli päättyi";

std::string turnWords(int player) { return "pelaajan " + number(player) + " vuoro"; }
std::string playerWords(int player) { return "pelaaja " + number(player); }
std::string scoredWords(std::string_view value) { return "kirjattu " + std::string(value); }
// A die's face as a person sees it, or that it shows none.
std::string faceWords(int face) { return face == 0 ? std::string(releasedWord) : number(face); }
std::string dieName(int die) { return "Noppa " + number(die); }
// The caption of the best score box, which names the score for a screen reader too.
std::string categoryOf(int sheetRow) { return std::string(design[captionOfRow(sheetRow).index].text); }
std::string bestScoreName() { return std::string(design[control::bestScoreCaption.index].text); }

// A score cell says what a person reads from its text and colours: a scored value; the player in
// turn's open cell (the white column) as "vuorossa", with the green suggestion after a throw; an
// open cell of another player in the game as "vapaa"; a cell of a column no one plays as "ei
// pelissä", so that it is not taken for an open one.
std::string scoreCellValue(const GameState& state, SheetPosition cell, std::string_view text, bool scored)
{
    const std::string shown(text);
    if (scored)
        return scoredWords(shown);
    if (cell.player == state.currentPlayer)
        return shown.empty() ? "vuorossa" : "vuorossa, ehdotus " + shown;
    if (cell.player <= state.playerCount)
        return shown.empty() ? "vapaa" : "vapaa, " + shown;
    return shown.empty() ? "ei pelissä" : shown;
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
        words.baseName = dieName(die);
        // A die says the face a person sees on it, or that it shows none.
        const int face = topFace(board, die);
        words.released = face == 0;
        words.value = faceWords(face);
    } else if (const auto cell = sheetPositionOf(id)) {
        words.baseName = categoryOf(cell->sheetRow) + ", " + playerWords(cell->player);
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
        words.baseName = bestScoreName();
        words.value = shown.text;
    } else if (id == control::throwCounter) {
        words.baseName.clear();  // the throw counter is never shown, so it says nothing either
    }

    words.name = words.value.empty() ? words.baseName : words.baseName + ", " + words.value;
    words.description = words.value;
    if (id == control::throwButton) {
        // Heitä keeps its name; with the focus on it a screen reader also hears whose turn it is,
        // and where the dice and the sheet are for someone who plays by keys.
        words.description = shown.enabled ? turnWords(state.currentPlayer) : std::string(gameOverWords);
        words.description += ". F6: nopat ja pöytäkirja";
    }
    return words;
}

namespace {

std::string capitalised(std::string_view words)
{
    std::string text(words);
    // Every sentence here begins with an unaccented letter, which the C locale knows.
    text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
    return text;
}

std::string sentence(std::string_view words) { return capitalised(words) + '.'; }

// "Hätävara kirjattu 25."
std::string scoreSentence(const ClickOutcome& outcome)
{
    return categoryOf(outcome.cell.sheetRow) + " " + scoredWords(number(outcome.value)) + ".";
}

}  // namespace

std::string clickWords(const ClickOutcome& outcome)
{
    switch (outcome.kind) {
    case Outcome::Thrown: {
        std::string words = "Heitto " + number(outcome.throwNumber) + ":";
        for (std::size_t i = 0; i < outcome.faces.size(); ++i)
            words += (i == 0 ? " " : ", ") + faceWords(outcome.faces[i]);
        return words;
    }
    case Outcome::DieReleased: return dieName(outcome.die) + " " + std::string(releasedWord);
    case Outcome::DieKept: return dieName(outcome.die) + ": " + number(outcome.face);
    case Outcome::Scored:
        return scoreSentence(outcome) + " " + sentence(turnWords(outcome.nextPlayer));
    case Outcome::GameEnded: {
        std::string words = scoreSentence(outcome) + " " + sentence(gameOverWords);
        // Every player's total, whoever scored last: the end is the one time all of them matter.
        for (int p = 1; p <= outcome.playerCount; ++p)
            words += " " + capitalised(playerWords(p)) + ": " + number(outcome.totals[static_cast<std::size_t>(p - 1)]) + ".";
        return words + " " + bestScoreName() + " " + number(outcome.bestScore) + ".";
    }
    case Outcome::NewGame:
        return sentence(design[control::newGameButton.index].text) + " " + sentence(turnWords(outcome.nextPlayer));
    case Outcome::Ignored:
    case Outcome::PlayersChosen:
    case Outcome::Quit: break;
    }
    return {};
}

}  // namespace dolmix
