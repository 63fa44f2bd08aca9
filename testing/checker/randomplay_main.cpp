// dolmix-randomplay: plays seeded random clicks on the game, checks every promise after each
// click, and prints the shortest scenario it can find for the first broken one.
#include "testing/checker/random_play.h"
#include "testing/checker/scenario_text.h"
#include "testing/checker/shrink.h"
#include "testing/parse_number.h"
#include "testing/scenario/core_backend.h"
#include "testing/scenario/runner.h"

#include <charconv>
#include <chrono>
#include <iostream>
#include <sstream>
#include <string_view>

namespace {

using namespace dolmix;
using namespace dolmix::check;

// Command-line settings, with the defaults used when a flag is absent; probe stays empty unless
// --until names a known control and a text.
struct Options {
    std::uint64_t seed = 1;
    long long clicks = 100000;
    int roundClicks = 1000;  // each round is a fresh start-up; shorter ones shrink faster
    std::optional<Probe> probe;
};

// Prints the help to standard error and returns 2, the exit code main gives for bad arguments,
// kept apart from the 0 and 1 of a finished run.
int usage()
{
    std::cerr << "usage: dolmix-randomplay [--seed S] [--clicks N] [--round-clicks M] [--until NAME=TEXT]\n"
                 "Plays N random clicks (default 100000) from seed S (default 1) in rounds of M clicks\n"
                 "(default 1000), each a fresh start-up, and checks the game's promises after every click.\n"
                 "On a broken promise it prints a shortened scenario that reproduces it and exits 1.\n"
                 "--until makes reaching that text a finding: it prints a short way there and exits 0.\n";
    return 2;
}

// Every flag takes a value, so arguments are read in pairs. An unknown flag, an unreadable number,
// a click count below one or a bad --until rejects the whole command line. A flag given twice
// keeps its last value.
std::optional<Options> parseOptions(int argc, char** argv)
{
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // A flag in last place has no value to read; testing before ++i keeps argv[++i] inside
        // argv.
        if (i + 1 >= argc)
            return std::nullopt;
        const std::string_view value = argv[++i];
        if (arg == "--seed" && parseNumber(value, options.seed))
            continue;
        if (arg == "--clicks" && parseNumber(value, options.clicks) && options.clicks > 0)
            continue;
        if (arg == "--round-clicks" && parseNumber(value, options.roundClicks) && options.roundClicks > 0)
            continue;
        if (arg == "--until") {
            // Without '=', find gives npos and substr takes the whole value, so the name is still
            // looked up but the npos test rejects it. With "Label6=3" the probe waits for the text
            // 3 on the control found for Label6.
            const std::size_t equals = value.find('=');
            const auto control = findControl(value.substr(0, equals));
            if (equals != std::string_view::npos && control) {
                options.probe = Probe{*control, std::string(value.substr(equals + 1))};
                continue;
            }
        }
        return std::nullopt;
    }
    return options;
}

// Each round's seed, spread out so that neighbouring rounds share nothing.
std::uint64_t roundSeed(std::uint64_t seed, long long round)
{
    // The seed is multiplied, with 64-bit wraparound, before the round is added, so seed 1 round 1
    // and seed 2 round 0 start from different states; one SplitMix64 step then scatters those
    // nearby inputs.
    Generator mix(seed * 0x100000001b3ULL + static_cast<std::uint64_t>(round));
    return mix.next();
}

// Plays the scenario through the scenario runner, as someone who got it would.
std::string runnerVerdict(const std::string& text, bool boardShowsIt)
{
    std::istringstream in(text);
    scenario::CoreBackend backend;
    std::ostringstream failures;
    const scenario::Tally tally = scenario::runScript("repro.scn", scenario::parseScript(in), backend, failures);
    // A passing run is expected when the finding's shown values are written into the scenario,
    // since the script then records the faulty values themselves.
    if (tally.failed == 0)
        return boardShowsIt ? "it passes, with the values above showing the fault" : "it plays through";
    return "it fails: " + failures.str();
}

// Shrinks the round's clicks, then prints the scenario and the runner's verdict. Returns 0 only
// when the shrunk clicks reproduced the finding; otherwise it prints the recorded clicks and first
// finding and returns 1.
int reportFinding(const Options& options, long long round, const PlayResult& played)
{
    const Probe* probe = options.probe ? &*options.probe : nullptr;
    const ShrinkResult shrunk = shrink(played.steps, *played.finding, probe);
    const std::vector<std::string> comments{
        "dolmix-randomplay --seed " + std::to_string(options.seed) + " --round-clicks " +
            std::to_string(options.roundClicks) + ": round " + std::to_string(round) + ", click " +
            std::to_string(played.steps.size()),
        "first seen (" + played.finding->rule + "): " + played.finding->message,
        "shrunk from " + std::to_string(played.steps.size()) + " to " + std::to_string(shrunk.steps.size()) +
            " clicks in " + std::to_string(shrunk.replays) + " replays" +
            (shrunk.reproduced ? "" : "; the recorded clicks did not fail again, so they are given as recorded")};
    const std::string text = scenarioText(
        comments, "randomplay seed " + std::to_string(options.seed) + " round " + std::to_string(round),
        shrunk.reproduced ? shrunk.steps : played.steps, shrunk.reproduced ? shrunk.finding : *played.finding);
    std::cout << text;
    std::cout << "# replayed by dolmix-scenario: " << runnerVerdict(text, !shrunk.finding.shown.empty()) << '\n';
    return shrunk.reproduced ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv)
{
    const auto options = parseOptions(argc, argv);
    if (!options)
        return usage();
    const Probe* probe = options->probe ? &*options->probe : nullptr;
    const auto started = std::chrono::steady_clock::now();

    long long checked = 0;
    long long games = 0;
    long long turns = 0;
    long long completed = 0;
    long long findings = 0;
    bool reached = false;
    bool shrunkAll = true;
    // Rounds go on until the requested clicks are checked or a probe's target is reached; with a
    // probe set, any broken promise also ends the run.
    for (long long round = 0; checked < options->clicks && !reached && !(probe && findings > 0); ++round) {
        // The last round takes only what is left: 2500 clicks in rounds of 1000 play 1000, 1000
        // and 500.
        const int clicks = static_cast<int>(std::min<long long>(options->roundClicks, options->clicks - checked));
        const PlayResult played = playRandom(roundSeed(options->seed, round), clicks, probe);
        // A finding ends a round early, so this counts the clicks actually played, and the next
        // round makes up the rest.
        checked += static_cast<long long>(played.steps.size());
        games += played.games;
        turns += played.turns;
        completed += played.completed;
        if (!played.finding)
            continue;
        // A target reached is one way there, enough; of broken promises the first is shrunk and the rest
        // counted, unless a target is sought: in a broken game it means little.
        reached = played.finding->rule == "probe";
        if (!reached)
            ++findings;
        // Only the first broken promise or the reached target is reported; shrunkAll stays true
        // only while every report reproduced.
        if (reached || findings == 1)
            shrunkAll = reportFinding(*options, round, played) == 0 && shrunkAll;
    }

    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::cout << "dolmix-randomplay: seed " << options->seed << ": " << checked << " clicks checked, " << games
              << " games (" << completed << " played to the end, " << turns << " turns), " << findings << " findings";
    if (probe)
        std::cout << ", target " << (reached ? "reached" : "not reached");
    std::cout << ", " << seconds << " s" << std::endl;
    // With a probe, success needs the target reached, no broken promise and a reproduced shrink;
    // without one, shrunkAll is ignored and any finding means exit 1.
    if (probe)
        return findings == 0 && reached && shrunkAll ? 0 : 1;
    return findings == 0 ? 0 : 1;
}
