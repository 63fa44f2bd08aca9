// dolmix-soak: plays many seeded random clicks on the real window, offscreen, and fails when the
// resident memory still grows once the window has warmed up, a sign of a leak or of a cache that
// never stops growing.
#include "board/design.h"
#include "play/game.h"
#include "play/random_source.h"
#include "testing/parse_number.h"
#include "testing/resident_memory.h"
#include "testing/checker/random_play.h"
#include "testing/window_driver.h"
#include "window/application.h"
#include "window/main_window.h"

#include <charconv>
#include <chrono>
#include <cstdio>
#include <optional>
#include <string_view>

namespace {

using namespace dolmix;

constexpr long allowedGrowthKiB = 1024;

struct Options {
    std::uint32_t seed = 1;
    long clicks = 100000;
    long warmUp = 10000;  // clicks before the first measurement: caches, fonts and pools fill up
};

int usage()
{
    std::fputs("usage: dolmix-soak [--seed S] [--clicks N] [--warm-up W]\n"
               "Opens the window on the offscreen platform unless QT_QPA_PLATFORM says otherwise and\n"
               "plays N random clicks (default 100000) from seed S (default 1). Measures the resident\n"
               "memory after W clicks (default 10000) and at the end; exits 1 if it grew by more than\n"
               "1 MiB in between, or if the clicks never played a game to its end.\n",
               stderr);
    return 2;
}

std::optional<Options> parseOptions(int argc, char** argv)
{
    Options options;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string_view arg = argv[i];
        const std::string_view value = argv[i + 1];
        const bool known = (arg == "--seed" && parseNumber(value, options.seed)) ||
                           (arg == "--clicks" && parseNumber(value, options.clicks)) ||
                           (arg == "--warm-up" && parseNumber(value, options.warmUp));
        if (!known)
            return std::nullopt;
    }
    if (argc % 2 == 0 || options.warmUp < 1 || options.clicks <= options.warmUp)
        return std::nullopt;
    return options;
}

// Whether a click at the centre of the control's place in the design lands inside the window;
// some hidden controls lie partly beyond its edge.
bool centreInsideWindow(ControlId id)
{
    const PixelRect client = toPixels(clientArea);
    const PixelPoint centre = centreOf(id);
    return centre.x >= 0 && centre.y >= 0 && centre.x < client.width && centre.y < client.height;
}

// The next click, chosen as random play on the bare game chooses it: mostly what moves the game
// on, now and then any control. Never "Lopetus", which would end the program, nor a control
// whose centre lies outside the window.
ControlId nextClick(const Game& game, check::Generator& choices)
{
    for (;;) {
        const ControlId id = check::pickClick(game, choices);
        if (id != control::quitButton && centreInsideWindow(id))
            return id;
    }
}

// Counts the widgets' paint events, to show that the clicks were drawn and not only handled.
class PaintCounter final : public QObject {
public:
    long count() const { return count_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++count_;
        return QObject::eventFilter(watched, event);
    }

private:
    long count_ = 0;
};

}  // namespace

int main(int argc, char** argv)
{
    const auto options = parseOptions(argc, argv);
    if (!options)
        return usage();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const auto application = makeApplication(argc, argv);
    if (!application)
        return 2;

    // The dice and the choice of clicks draw from sources of their own, so a change in how clicks
    // are chosen leaves the dice of a seed as they were.
    SeededRandom dice(options->seed);
    check::Generator choices(options->seed ^ 0x5eed5eedU);
    Game game(dice);
    MainWindow window(game);
    if (!openActiveWindow(window)) {
        std::fputs("dolmix-soak: the window did not become active\n", stderr);
        return 2;
    }

    PaintCounter paints;
    QCoreApplication::instance()->installEventFilter(&paints);
    QWidget* const throwButton = window.widgetFor(control::throwButton);
    long gamesCompleted = 0;
    long warmKiB = 0;
    const auto start = std::chrono::steady_clock::now();
    for (long click = 1; click <= options->clicks; ++click) {
        const ControlId target = nextClick(game, choices);
        const bool throwable = throwButton->isEnabled();
        clickControl(window, target);
        QCoreApplication::processEvents();
        // Counted from the window, not the game: a game ends on screen only if the clicks got there.
        if (throwable && !throwButton->isEnabled())
            ++gamesCompleted;
        // Now and then the whole window is rendered at once, as a screenshot or a compositor would.
        if (click % 1000 == 0)
            window.grab();
        if (click == options->warmUp)
            warmKiB = residentKiB();
    }
    QCoreApplication::processEvents();
    const long endKiB = residentKiB();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const long growthKiB = endKiB - warmKiB;

    std::printf("dolmix-soak: %ld clicks in %.1f s (seed %u), %ld games played to the end, %ld widgets painted\n",
                options->clicks, seconds, options->seed, gamesCompleted, paints.count());
    std::printf("dolmix-soak: resident %ld KiB after %ld clicks, %ld KiB after %ld: growth %ld KiB (at most %ld)\n",
                warmKiB, options->warmUp, endKiB, options->clicks, growthKiB, allowedGrowthKiB);
    std::fflush(stdout);  // the figures first, then any verdict on stderr
    if (warmKiB == 0 || endKiB == 0) {
        std::fputs("dolmix-soak: FAIL: the resident memory could not be read\n", stderr);
        return 1;
    }
    if (gamesCompleted == 0) {
        std::fputs("dolmix-soak: FAIL: no game reached its end; the clicks may not reach the window\n", stderr);
        return 1;
    }
    if (paints.count() < options->clicks / 10) {
        std::fputs("dolmix-soak: FAIL: the window was hardly ever repainted\n", stderr);
        return 1;
    }
    if (growthKiB > allowedGrowthKiB) {
        std::fputs("dolmix-soak: FAIL: the resident memory grew after the warm-up\n", stderr);
        return 1;
    }
    return 0;
}
