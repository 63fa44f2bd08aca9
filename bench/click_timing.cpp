/*
 * Plays seeded three-player games through the real MainWindow and measures each click from the
 * click to its last repaint, with counts of the widgets painted and the controls changed, then
 * prints statistics per kind of click. ClickBench maps every control's widget back to its index
 * and installs a PaintRecorder as an application-wide event filter. For each click, clickAndWait
 * snapshots the board, resets the recorder, times the click through an out-of-line wrapper for its
 * kind, and then compares the two snapshots with what was painted. Samples are grouped by kind
 * name in a std::map, so print emits the kinds in alphabetical order of those names.
 */
#include "bench/click_timing.h"

#include "bench/paint_recorder.h"
#include "bench/seeded_play.h"
#include "bench/statistics.h"
#include "board/design.h"
#include "testing/window_driver.h"
#include "window/application.h"
#include "window/main_window.h"

#include <QHash>
#include <array>
#include <chrono>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace dolmix::bench {

namespace {

using Clock = std::chrono::steady_clock;
using BoardSnapshot = std::array<ControlState, controlCount>;

// One click's figures; the counts are doubles so that print can hand any field to median and
// quantile as one column.
struct ClickSample {
    double micros = 0;
    double paintedWidgets = 0;
    double changedControls = 0;
    double paintedUnchanged = 0;  // widgets painted although their control's values stayed as they were
    double updatedWidgets = 0;    // as the window itself reports it
    // Set when the main window itself got a paint event; that window is never counted in
    // paintedWidgets.
    bool topLevelPainted = false;
    long topLevelArea = 0;
};

// The enum's values index the names in kindName, so the two orders must stay the same.
enum class ClickKind { Throw, Release, Score, NewGame, Players };

// Anything that is not the throw button, the new-game button, one of the three options from
// layout::firstOption or one of the dice from layout::firstDie is taken as a score click.
ClickKind kindOf(ControlId id)
{
    if (id == control::throwButton)
        return ClickKind::Throw;
    if (id == control::newGameButton)
        return ClickKind::NewGame;
    if (id.index >= layout::firstOption && id.index < layout::firstOption + 3)
        return ClickKind::Players;
    if (id.index >= layout::firstDie && id.index < layout::firstDie + diceCount)
        return ClickKind::Release;
    return ClickKind::Score;
}

const char* kindName(ClickKind kind)
{
    // Indexed by the enum value: Throw is 0 and gives "throw", Players is 4 and gives "players".
    constexpr std::array<const char*, 5> names{"throw", "release", "score", "new-game", "players"};
    return names[static_cast<std::size_t>(kind)];
}

// Copies each control's state at its index, so two snapshots can be compared control by control
// with ControlState's ==.
BoardSnapshot snapshot(const Board& board)
{
    BoardSnapshot result;
    for (const ControlId id : allControls)
        result[id.index] = board[id];
    return result;
}

class ClickBench {
public:
    // Keys each control's widget to its index so that a painted widget can be traced back to its
    // control; installing the recorder on qApp lets it see the paint events of every widget, not
    // only those of the window.
    ClickBench(MainWindow& window, Game& game, bool listExtraPaints)
        : window_(window), game_(game), recorder_(window), listExtraPaints_(listExtraPaints)
    {
        for (const ControlId id : allControls)
            controlOf_.insert(window.widgetFor(id), id.index);
        qApp->installEventFilter(&recorder_);
    }

    void playGames(int games)
    {
        // Each game opens with a new-game click and the three-player option, both timed as well
        // and filed under new-game and players, then follows nextClick until Heitä is disabled at
        // the end of the game.
        for (int g = 0; g < games; ++g) {
            clickAndWait(control::newGameButton);
            clickAndWait(playerCountOption(3));
            while (game_.board()[control::throwButton].enabled)
                clickAndWait(nextClick(game_));
        }
    }

    void print() const
    {
        for (const auto& [kind, samples] : samples_) {
            // Pulls one field out of every sample of this kind, in the order the samples were
            // taken.
            const auto column = [&](auto field) {
                std::vector<double> values;
                for (const ClickSample& s : samples)
                    values.push_back(field(s));
                return values;
            };
            const auto micros = column([](const ClickSample& s) { return s.micros; });
            const auto painted = column([](const ClickSample& s) { return s.paintedWidgets; });
            const auto changed = column([](const ClickSample& s) { return s.changedControls; });
            const auto extra = column([](const ClickSample& s) { return s.paintedUnchanged; });
            const auto updated = column([](const ClickSample& s) { return s.updatedWidgets; });
            int topLevelPaints = 0;
            long topLevelAreaMax = 0;
            for (const ClickSample& s : samples) {
                topLevelPaints += s.topLevelPainted ? 1 : 0;
                topLevelAreaMax = std::max(topLevelAreaMax, s.topLevelArea);
            }
            // A quantile of 1.0 serves as the maximum; window_area is the window's full width
            // times height, to set against window_area_max.
            std::printf("kind=%s clicks=%zu median_us=%.1f p10_us=%.1f p90_us=%.1f painted_median=%.0f "
                        "painted_max=%.0f changed_median=%.0f changed_max=%.0f extra_median=%.0f extra_max=%.0f "
                        "updated_median=%.0f updated_max=%.0f window_paints=%d window_area_max=%ld "
                        "window_area=%d\n",
                        kind.c_str(), samples.size(), median(micros), quantile(micros, 0.1),
                        quantile(micros, 0.9), median(painted), quantile(painted, 1.0), median(changed),
                        quantile(changed, 1.0), median(extra), quantile(extra, 1.0), median(updated),
                        quantile(updated, 1.0), topLevelPaints, topLevelAreaMax, window_.width() * window_.height());
        }
    }

private:
    // The click and its repaint, timed: this is all the time and work a click is charged with.
    double clickToRepaint(ControlId id)
    {
        // The clock starts before clickControl, so the operation itself and its first event-loop
        // pass are both charged.
        const auto start = Clock::now();
        // The click runs the operation and, before it returns, the event loop once: that pass
        // normally paints. Further passes run until one paints nothing, so the time ends with the
        // last paint the click caused.
        clickControl(window_, id);
        auto end = Clock::now();
        // At most ten further passes; end moves only after a pass that painted, so a final pass
        // that paints nothing adds no time. Painting still going on after ten passes is cut off at
        // the tenth.
        for (int pass = 0; pass < 10; ++pass) {
            const int paintsBefore = recorder_.paintEvents();
            QCoreApplication::processEvents();
            if (recorder_.paintEvents() == paintsBefore)
                break;
            end = Clock::now();
        }
        return std::chrono::duration<double, std::micro>(end - start).count();
    }

    // One function per kind of click, kept out of line, so that a profiler (callgrind's inclusive
    // counts) tells the work of each kind apart.
    [[gnu::noipa]] double throwClick(ControlId id) { return clickToRepaint(id); }
    [[gnu::noipa]] double releaseClick(ControlId id) { return clickToRepaint(id); }
    [[gnu::noipa]] double scoreClick(ControlId id) { return clickToRepaint(id); }
    [[gnu::noipa]] double newGameClick(ControlId id) { return clickToRepaint(id); }
    [[gnu::noipa]] double playersClick(ControlId id) { return clickToRepaint(id); }

    // Sends the click through the wrapper for its kind; the final return is reached only for a
    // value outside ClickKind.
    double timedClickOfKind(ControlId id)
    {
        switch (kindOf(id)) {
        case ClickKind::Throw:
            return throwClick(id);
        case ClickKind::Release:
            return releaseClick(id);
        case ClickKind::Score:
            return scoreClick(id);
        case ClickKind::NewGame:
            return newGameClick(id);
        case ClickKind::Players:
            return playersClick(id);
        }
        return 0;
    }

    void clickAndWait(ControlId id)
    {
        // Taken before the click, so changedControls counts exactly the controls whose state this
        // click altered.
        const BoardSnapshot before = snapshot(game_.board());
        // Without the reset, paints left over from earlier clicks would be charged to this one.
        recorder_.reset();
        const double micros = timedClickOfKind(id);

        ClickSample sample;
        sample.micros = micros;
        const BoardSnapshot after = snapshot(game_.board());
        for (std::size_t i = 0; i < after.size(); ++i)
            sample.changedControls += before[i] == after[i] ? 0 : 1;
        // painted() is a set, so a widget painted several times during the click counts once.
        for (const QWidget* widget : recorder_.painted()) {
            if (widget == &window_) {
                sample.topLevelPainted = true;
                continue;
            }
            sample.paintedWidgets += 1;
            // A widget with no control gets -1 and always counts as an unchanged paint.
            const auto control = controlOf_.value(widget, -1);
            if (control < 0 || before[static_cast<std::size_t>(control)] == after[static_cast<std::size_t>(control)]) {
                sample.paintedUnchanged += 1;
                if (listExtraPaints_)
                    std::printf("  %s: painted unchanged %s\n", kindName(kindOf(id)), qPrintable(widget->objectName()));
            }
        }
        sample.topLevelArea = recorder_.topLevelArea();
        // Read after the extra event-loop passes, so it covers every update of the click.
        sample.updatedWidgets = window_.lastUpdateCount();
        samples_[kindName(kindOf(id))].push_back(sample);
    }

    MainWindow& window_;
    Game& game_;
    PaintRecorder recorder_;
    QHash<const QWidget*, int> controlOf_;
    bool listExtraPaints_;
    std::map<std::string, std::vector<ClickSample>> samples_;
};

}  // namespace

// Returns 1 when the application cannot be made or the window never becomes active; otherwise
// plays the games, prints and returns 0.
int runClickTiming(int& argc, char** argv, int games, bool listExtraPaints)
{
    const auto application = makeApplication(argc, argv);
    if (!application)
        return 1;
    // The same benchmarkSeed that the core benchmarks use.
    SeededRandom random(benchmarkSeed);
    Game game(random);
    MainWindow window(game);
    if (!openActiveWindow(window)) {
        std::fputs("the window did not become active\n", stderr);
        return 1;
    }
    // The bench, and with it the paint filter, is set up only once the window is active.
    ClickBench bench(window, game, listExtraPaints);
    bench.playGames(games);
    bench.print();
    return 0;
}

}  // namespace dolmix::bench
