// dolmix-signature: plays a fixed set of seeded random games and folds every board and game
// state along the way into one number. Any change in the game's behaviour changes it.
#include "testing/checker/random_play.h"

#include <charconv>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string_view>

namespace {

using namespace dolmix;
using namespace dolmix::check;

// FNV-1a, 64 bits.
class Fnv {
public:
    void byte(std::uint8_t b)
    {
        // FNV-1a order: the byte is xored in before the multiply by the 64-bit FNV prime.
        hash_ ^= b;
        hash_ *= 0x100000001b3ULL;
    }
    void number(std::int64_t value)
    {
        // Always eight bytes, low byte first, whatever the platform's byte order; negative values
        // go in as their two's complement.
        for (int shift = 0; shift < 64; shift += 8)
            byte(static_cast<std::uint8_t>(static_cast<std::uint64_t>(value) >> shift));
    }
    void text(std::string_view text)
    {
        // The length prefix keeps "ab" + "c" and "a" + "bc" apart.
        number(static_cast<std::int64_t>(text.size()));
        for (const char c : text)
            byte(static_cast<std::uint8_t>(c));
    }
    void colour(Colour colour)
    {
        byte(static_cast<std::uint8_t>(colour.role));
        byte(colour.rgb.red);
        byte(colour.rgb.green);
        byte(colour.rgb.blue);
    }
    std::uint64_t value() const { return hash_; }

private:
    std::uint64_t hash_ = 0xcbf29ce484222325ULL;
};

// Whether any click so far asked to end the program is folded in too.
void fold(Fnv& hash, const Game& game, bool quitAsked)
{
    const Board& board = game.board();
    for (const ControlId id : allControls) {
        const ControlState& control = board[id];
        hash.text(control.text);
        hash.colour(control.fore);
        hash.colour(control.back);
        // Packs the three flags into one byte: visible is bit 0, enabled bit 1, selected bit 2.
        hash.byte(static_cast<std::uint8_t>(control.visible | control.enabled << 1 | control.selected << 2));
    }
    const GameState& state = game.state();
    // The folding order is part of the signature, so reordering these changes the value even when
    // behaviour is identical.
    for (const int value :
         {state.playerCount, state.currentPlayer, state.turnScored, state.diceThrown, state.bestScore, state.usedCount})
        hash.number(value);
    for (int p = 1; p <= playerMax; ++p) {
        for (int k = 1; k <= upperCount; ++k) {
            hash.number(state.upperUsed[p][k]);
            hash.text(state.upperSaved[p][k]);
        }
        for (int j = 1; j <= lowerCount; ++j)
            hash.number(state.lowerUsed[p][j]);
        for (const auto* scores : {&state.threeKindScore, &state.fourKindScore, &state.fullHouseScore,
                                   &state.shortStraightScore, &state.longStraightScore, &state.fiveKindScore})
            hash.number((*scores)[p]);
    }
    for (int die = 1; die <= diceCount; ++die) {
        hash.text(state.diceText[die]);
        hash.number(state.diceSorted[die]);
    }
    hash.byte(quitAsked ? 1 : 0);
}

// One game per seed: start-up, then a fixed number of random clicks, every state folded in.
std::uint64_t signature(int games, int clicks)
{
    Fnv hash;
    for (int seed = 1; seed <= games; ++seed) {
        // Each seed drives two generators: one picks clicks from the seed, one throws dice from
        // the seed xored with a constant, so the two streams differ while every run replays the
        // same games.
        Generator clickChoice(static_cast<std::uint64_t>(seed));
        Generator dice(static_cast<std::uint64_t>(seed) ^ 0x5deece66dULL);
        DrawSource draws(&dice);
        Game game(draws);
        bool quitAsked = false;
        fold(hash, game, quitAsked);
        for (int i = 0; i < clicks; ++i) {
            draws.beginClick({});
            // Once any click asks to quit, the flag stays set for that game, and the clicks go on
            // regardless.
            quitAsked = game.click(pickClick(game, clickChoice)).quit || quitAsked;
            fold(hash, game, quitAsked);
        }
    }
    return hash.value();
}

std::string hex(std::uint64_t value)
{
    // 19 characters hold "0x", 16 hex digits and the terminating NUL.
    char text[19];
    std::snprintf(text, sizeof text, "0x%016llx", static_cast<unsigned long long>(value));
    return text;
}

// The first word of the file that is not in a # comment.
std::optional<std::uint64_t> readExpected(const std::string& fileName)
{
    std::ifstream in(fileName);
    std::string line;
    while (std::getline(in, line)) {
        // The word ends at the first space, tab or '#'. Blank lines and lines starting with '#'
        // give an empty word and are skipped. Only the first word counts: it is read as hex with
        // an optional "0x", and any non-hex character in it yields no value.
        const std::string_view word = std::string_view(line).substr(0, line.find_first_of(" \t#"));
        if (word.empty())
            continue;
        std::uint64_t value = 0;
        const std::string_view digits = word.starts_with("0x") ? word.substr(2) : word;
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value, 16);
        if (error != std::errc{} || end != digits.data() + digits.size())
            return std::nullopt;
        return value;
    }
    // A file that cannot be opened, or holds no word, also yields no value.
    return std::nullopt;
}

}  // namespace

int main(int argc, char** argv)
{
    constexpr int games = 200;
    constexpr int clicks = 400;
    // Accepts no arguments, or exactly "--expect FILE"; anything else prints the usage and exits
    // with 2.
    if (argc > 3 || (argc == 3 && std::string_view(argv[1]) != "--expect") || argc == 2) {
        std::cerr << "usage: dolmix-signature [--expect FILE]\n"
                     "Prints the signature of "
                  << games << " seeded random games of " << clicks
                  << " clicks; with --expect, fails unless it equals the one in FILE.\n";
        return 2;
    }
    const std::uint64_t value = signature(games, clicks);
    std::cout << "dolmix-signature: " << hex(value) << " over " << games << " games of " << clicks << " clicks\n";
    // Without --expect, printing the signature is the whole job.
    if (argc < 3)
        return 0;
    const auto expected = readExpected(argv[2]);
    if (!expected) {
        std::cout << "no signature found in " << argv[2] << '\n';
        return 1;
    }
    // Exits with 0 on a match, and with 1 on a mismatch or when the file gives no value.
    if (*expected == value)
        return 0;
    std::cout << "signature mismatch: expected " << hex(*expected) << " (" << argv[2] << "), got " << hex(value)
              << "\nThe game behaves differently. If that is intended, write the new value into " << argv[2]
              << " in the same commit.\n";
    return 1;
}
