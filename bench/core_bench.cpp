// The core's operations timed one click at a time, and a whole seeded three-player game.
// Each single-operation benchmark times only the click it is about (the clicks that bring the game
// to that point run untimed) and counts the heap allocations made inside it.
#include "bench/counting_allocator.h"
#include "bench/seeded_play.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <memory>

namespace dolmix::bench {
namespace {

// One game in progress, played by the seeded player between the timed clicks.
class Table {
public:
    Table()
        : game_(random_)
    {
    }

    Game& game() { return game_; }

    // A click as the window delivers it, untimed: the window takes the changes after each one.
    void click(ControlId id) { game_.click(id); }

    // A click timed and checked for allocations; the figures go into the benchmark's counters.
    void timedClick(benchmark::State& state, ControlId id)
    {
        const std::uint64_t allocationsBefore = allocationCount();
        const auto start = std::chrono::steady_clock::now();
        const ClickResult result = measuredClick(id);
        const auto end = std::chrono::steady_clock::now();
        allocations_ += allocationCount() - allocationsBefore;
        changedControls_ += result.changes.count();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }

    // Plays on until the next click would be the one asked for.
    template <typename Wanted>
    ControlId playUntil(Wanted wanted)
    {
        for (;;) {
            const ControlId next = nextClick(game_);
            if (wanted(next))
                return next;
            click(next);
        }
    }

    void report(benchmark::State& state) const
    {
        state.counters["allocs_per_click"] = benchmark::Counter(static_cast<double>(allocations_),
                                                                benchmark::Counter::kAvgIterations);
        state.counters["changed_controls"] = benchmark::Counter(static_cast<double>(changedControls_),
                                                                benchmark::Counter::kAvgIterations);
    }

private:
    // Out of line, so that a profiler's inclusive count of this function is the work of the timed
    // clicks alone (valgrind --tool=callgrind with one benchmark at a time).
    [[gnu::noipa]] ClickResult measuredClick(ControlId id) { return game_.click(id); }

    SeededRandom random_{benchmarkSeed};
    Game game_;
    std::uint64_t allocations_ = 0;
    std::uint64_t changedControls_ = 0;
};


void firstThrowOfTurn(benchmark::State& state)
{
    Table table;
    for (auto _ : state) {
        table.playUntil([&](ControlId next) {
            return next == control::throwButton && table.game().board().text(control::throwCounter).empty();
        });
        table.timedClick(state, control::throwButton);
    }
    table.report(state);
}

void throwOfReleasedDice(benchmark::State& state)
{
    Table table;
    for (auto _ : state) {
        table.playUntil([&](ControlId next) {
            return next == control::throwButton && !table.game().board().text(control::throwCounter).empty();
        });
        table.timedClick(state, control::throwButton);
    }
    table.report(state);
}

void releaseDie(benchmark::State& state)
{
    Table table;
    for (auto _ : state)
        table.timedClick(state, table.playUntil(isDie));
    table.report(state);
}

void scoreCellAndEndTurn(benchmark::State& state)
{
    Table table;
    for (auto _ : state)
        table.timedClick(state, table.playUntil(isSheetCell));
    table.report(state);
}

void newGameAfterPlay(benchmark::State& state)
{
    Table table;
    for (auto _ : state) {
        // A few turns first, so that the new game has a sheet to clear.
        for (int turn = 0; turn < 3; ++turn)
            table.click(table.playUntil(isSheetCell));
        table.timedClick(state, control::newGameButton);
    }
    table.report(state);
}

void wholeThreePlayerGame(benchmark::State& state)
{
    SeededRandom random(benchmarkSeed);
    Game game(random);
    std::uint64_t clicks = 0;
    std::uint64_t allocations = 0;
    for (auto _ : state) {
        const std::uint64_t allocationsBefore = allocationCount();
        game.click(control::newGameButton);
        game.click(playerCountOption(3));
        clicks += 2;
        while (game.board()[control::throwButton].enabled) {
            game.click(nextClick(game));
            ++clicks;
        }
        allocations += allocationCount() - allocationsBefore;
        benchmark::DoNotOptimize(game.state().bestScore);
    }
    state.counters["clicks_per_game"] =
        benchmark::Counter(static_cast<double>(clicks), benchmark::Counter::kAvgIterations);
    state.counters["allocs_per_click"] = benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(clicks));
    state.counters["time_per_click"] =
        benchmark::Counter(static_cast<double>(clicks), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

BENCHMARK(firstThrowOfTurn)->UseManualTime();
BENCHMARK(throwOfReleasedDice)->UseManualTime();
BENCHMARK(releaseDie)->UseManualTime();
BENCHMARK(scoreCellAndEndTurn)->UseManualTime();
BENCHMARK(newGameAfterPlay)->UseManualTime();
BENCHMARK(wholeThreePlayerGame)->Unit(benchmark::kMicrosecond);

// A count of zero means something only if the counter sees allocations at all.
bool allocatorCounts()
{
    const std::uint64_t before = allocationCount();
    auto probe = std::make_unique<int>(1);
    benchmark::DoNotOptimize(probe.get());
    return allocationCount() > before;
}

}  // namespace
}  // namespace dolmix::bench

int main(int argc, char** argv)
{
    if (!dolmix::bench::allocatorCounts()) {
        std::fputs("the counting allocator is not in use: allocation counts would be meaningless\n", stderr);
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
