/*
 * Plays a game with chosen or random clicks and checks each one, so that a broken promise comes
 * with the steps that led to it. Generator gives the random numbers for clicks and fresh dice, and
 * pickClick mixes play that aims at high totals with arbitrary clicks. DrawSource gives the game
 * its draws, first those planned for the click, and records every draw it gave so that a step can
 * be replayed. play runs the loop for playRandom and for replay and counts games, turns and
 * completed games.
 */
#include "testing/checker/random_play.h"

#include "play/scoring.h"
#include "testing/checker/sheet.h"
#include "testing/checker/verdict.h"

#include <cmath>
#include <exception>

namespace dolmix::check {

std::uint64_t Generator::next()
{
    // The state advances by a fixed odd step each call and the result is mixed by xor-shifts and
    // multiplications, so one seed always gives the same sequence.
    std::uint64_t z = (state_ += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

// The top 53 bits scaled by 2^-53 give a value in [0, 1) that never reaches 1.
double Generator::unit() { return static_cast<double>(next() >> 11) * 0x1.0p-53; }

// n must be positive; below(6) gives 0 to 5.
int Generator::below(int n) { return static_cast<int>(next() % static_cast<std::uint64_t>(n)); }

double freshDraw(Generator& generator)
{
    // Most draws are the middle of a random face, which any correct rounding maps to that face.
    if (generator.percent(85))
        return drawOfFace(1 + generator.below(faceCount));
    // The edges of the faces' intervals, where a careless floor or round would give 0 or 7.
    const double edge = static_cast<double>(generator.below(faceCount)) / 6.0;
    switch (generator.below(4)) {
    case 0:
        return edge;
    case 1:
        // The largest double below an edge must still give the lower face; below 0 there is
        // nothing, so 0 is used.
        return edge == 0.0 ? 0.0 : std::nextafter(edge, 0.0);
    case 2:
        // The largest double below 1 must give a six, not a seven.
        return std::nextafter(1.0, 0.0);
    default:
        return generator.unit();
    }
}

void DrawSource::beginClick(std::span<const double> planned)
{
    planned_ = planned;
    used_ = 0;
    taken_.clear();
}

double DrawSource::next()
{
    // With no planned draw left and no generator, the last planned draw is repeated, or a one is
    // given when none was planned.
    double r = drawOfFace(1);
    if (used_ < planned_.size())
        r = planned_[used_++];
    else if (fresh_)
        r = freshDraw(*fresh_);
    else if (!planned_.empty())
        r = planned_.back();
    // Each draw given is kept, whatever its origin, so the click's draws can be stored with its
    // step and given again.
    taken_.push_back(r);
    return r;
}

namespace {

ControlId randomScoreCell(Generator& generator, int player)
{
    // r is 1 to 13; rows 7 and 8 hold the upper total and the bonus, so 7 becomes 9, the first
    // lower row. Cells of any player, scored or not, can be chosen.
    int r = 1 + generator.below(categoryCount);
    if (r > upperCount)
        r += 2;  // past the upper total and the bonus
    return sheetCell(r, player);
}

ControlId randomOpenCell(const GameState& state, int player, Generator& generator)
{
    std::array<ControlId, categoryCount> open{};
    std::size_t count = 0;
    for (int r = 1; r <= sheetRows; ++r)
        if (isScoreRow(r) && !usedFlag(state, player, r))
            open[count++] = sheetCell(r, player);
    // With no open cell left the throw button is clicked instead.
    return count > 0 ? open[static_cast<std::size_t>(generator.below(static_cast<int>(count)))] : control::throwButton;
}

// The open cell whose suggestion beats its row's usual score by most, as a player keen on the
// bonus would choose: games then reach high totals and the bonus now and then.
ControlId bestOpenCell(const Board& board, const GameState& state, int player)
{
    // usual gives each sheet row a typical score; rows 7, 8 and those past the last score row have
    // 0 and are never score rows.
    constexpr std::array<int, sheetRows + 1> usual{0, 3, 6, 9, 12, 15, 18, 0, 0, 15, 10, 15, 20, 25, 20, 22, 0};
    ControlId best = control::throwButton;
    // Any open cell with a number beats this start; if none has one, the throw button stays the
    // choice.
    int bestMargin = -1000;
    for (int r = 1; r <= sheetRows; ++r) {
        const ControlId cell = sheetCell(r, player);
        if (!isScoreRow(r) || usedFlag(state, player, r) || !isNumberText(board.text(cell)))
            continue;
        int margin = valueOf(board.text(cell)) - usual[static_cast<std::size_t>(r)];
        if (isUpperRow(r))
            margin = 2 * margin + 1;  // an upper row at its usual score keeps the bonus in reach
        if (margin > bestMargin) {
            bestMargin = margin;
            best = cell;
        }
    }
    return best;
}

// A held die that does not show the most common face, so that the next throw may add to it.
std::optional<ControlId> dieToRelease(const Board& board)
{
    std::array<int, faceCount + 1> showing{};
    for (int die = 1; die <= diceCount; ++die)
        if (const std::string_view text = board.text(dieLabel(die));
            text.size() == 1 && text[0] >= '1' && text[0] <= '6')
            ++showing[static_cast<std::size_t>(text[0] - '0')];
    // The search runs from six down with a strict comparison, so a tie goes to the higher face:
    // for 2, 2, 5, 5, 3 the common face is 5 and die 1 is returned.
    std::size_t common = faceCount;
    for (std::size_t face = faceCount; face >= 1; --face)
        if (showing[face] > showing[common])
            common = face;
    for (int die = 1; die <= diceCount; ++die) {
        const std::string_view text = board.text(dieLabel(die));
        // Every die with a value counts, so a die just thrown can be chosen and a click on it
        // holds it.
        if (!text.empty() && static_cast<std::size_t>(text[0] - '0') != common)
            return dieLabel(die);
    }
    return std::nullopt;
}

// What a player keen on the bonus would do next: throw, keep the most common face and throw
// again, then score where the dice beat the row's usual score by most.
ControlId purposefulClick(const Game& game, Generator& generator)
{
    const Board& board = game.board();
    const GameState& state = game.state();
    // A current player outside 1 to playerMax is read as player 1 so the sheet index stays in
    // range.
    const int player = state.currentPlayer >= 1 && state.currentPlayer <= playerMax ? state.currentPlayer : 1;
    const std::string_view counter = board.text(control::throwCounter);
    if (counter.empty())
        return control::throwButton;
    // After the third throw only scoring is left, so a cell is chosen.
    if (counter != "3" && generator.percent(95)) {
        if (const auto die = dieToRelease(board); die && generator.percent(60))
            return *die;
        return control::throwButton;
    }
    return generator.percent(90) ? bestOpenCell(board, state, player) : randomOpenCell(state, player, generator);
}

}  // namespace

ControlId pickClick(const Game& game, Generator& generator)
{
    const Board& board = game.board();
    const GameState& state = game.state();
    if (!board[control::throwButton].enabled && generator.percent(30))
        return control::newGameButton;  // the game is complete: mostly start another
    if (board[playerCountOption(1)].enabled && generator.percent(25))
        return playerCountOption(1 + generator.below(3));  // before the first throw: choose the players

    // Of the 1000 values of roll, 750 play with a purpose, 50 throw, 50 click a die, 20 an open
    // cell, 10 any score cell of any player, 20 an option, 94 any control, 4 New game and 2 Quit.
    const int roll = generator.below(1000);
    if (roll < 750)
        return purposefulClick(game, generator);
    const int player = state.currentPlayer >= 1 && state.currentPlayer <= playerMax ? state.currentPlayer : 1;
    if (roll < 800)
        return control::throwButton;
    if (roll < 850)
        return dieLabel(1 + generator.below(diceCount));
    if (roll < 870)
        return randomOpenCell(state, player, generator);
    if (roll < 880)
        return randomScoreCell(generator, 1 + generator.below(playerMax));
    if (roll < 900)
        return playerCountOption(1 + generator.below(3));
    if (roll < 994)
        return controlAt(generator.below(controlCount));
    if (roll < 998)
        return control::newGameButton;
    return control::quitButton;
}

std::optional<Finding> playClick(Game& game, ControlId control, InvariantChecker& checker, const Probe* probe)
{
    ClickResult result;
    try {
        // An exception from a click becomes a finding, so the run stops with the steps that led to
        // it rather than ending without them.
        result = game.click(control);
    } catch (const std::exception& error) {
        return Finding{"exception", "a click on " + nameString(control) + " threw: " + error.what(), {}};
    }
    if (auto finding = checker.afterClick(control, game, result))
        return finding;
    // A probe finding reports the first click after which the probed control shows the probed
    // text.
    if (probe && game.board().text(probe->control) == probe->text)
        return Finding{"probe",
                       nameString(probe->control) + " shows " + quoted(probe->text),
                       {{probe->control, ShownValue::Property::Text, probe->text}}};
    return std::nullopt;
}

namespace {

// Plays clicks from `next` until it gives none or a promise breaks.
template <typename NextClick>
PlayResult play(DrawSource& draws, const Probe* probe, NextClick&& nextClick)
{
    PlayResult result;
    // The game draws its dice from the DrawSource, so each step's draws are what the game saw.
    Game game(draws);
    InvariantChecker checker;
    result.games = 1;
    if ((result.finding = checker.start(game)))
        return result;
    while (const std::optional<Step> step = nextClick(game)) {
        // Planned draws must be set before the click, since the click is what consumes them.
        draws.beginClick(step->draws);
        result.finding = playClick(game, step->control, checker, probe);
        // The step is recorded even when it failed, so a replay ends on the failing click.
        result.steps.push_back({step->control, draws.takeDraws()});
        if (checker.lastEvent() == Event::NewGame)
            ++result.games;
        if (checker.lastEvent() == Event::EndOfTurn) {
            ++result.turns;
            // A turn that ends with the throw button disabled finished a game.
            result.completed += game.board()[control::throwButton].enabled ? 0 : 1;
        }
        if (result.finding)
            break;
    }
    return result;
}

}  // namespace

PlayResult playRandom(std::uint64_t seed, int clicks, const Probe* probe)
{
    Generator clickChoice(seed);
    // The dice get their own generator, with a seed different from the clicks', so that the dice
    // and the choice of clicks do not share one sequence.
    Generator dice(seed ^ 0x5deece66dULL);
    DrawSource draws(&dice);
    int left = clicks;
    return play(draws, probe, [&](const Game& game) -> std::optional<Step> {
        if (left-- <= 0)
            return std::nullopt;
        // No draws are planned, so every die comes fresh from the dice generator and is recorded
        // with the step.
        return Step{pickClick(game, clickChoice), {}};
    });
}

PlayResult replay(const std::vector<Step>& steps, const Probe* probe)
{
    // Without a generator, each step's recorded draws are given back in order and nothing new is
    // drawn.
    DrawSource draws(nullptr);
    std::size_t next = 0;
    return play(draws, probe, [&](const Game&) -> std::optional<Step> {
        if (next == steps.size())
            return std::nullopt;
        return steps[next++];
    });
}

}  // namespace dolmix::check
