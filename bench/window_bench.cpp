// dolmix-window-bench: the window against the floor of a plain Qt window, on whatever platform
// QT_QPA_PLATFORM names. Without a mode it is the parent: it runs each measurement in fresh
// processes of itself, alternating the game and the plain window, and prints medians and spread.
//   --first-frame dolmix|plain [--spawned-at NANOSECONDS]   one start-up, one line of figures
//   --clicks [--games N] [--list-extra-paints]              click to end of repaint, per kind
//   [--rounds N] [--click-runs N] [--games N]               the parent's repetitions
#include "bench/click_timing.h"
#include "bench/first_frame.h"
#include "bench/statistics.h"

#include <QCoreApplication>
#include <QHash>
#include <QProcess>
#include <cstdio>
#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace dolmix::bench {

namespace {

using Fields = QHash<QString, QString>;

// A child's line of "key=value" words.
Fields parseFields(const QString& line)
{
    // Splits the line on spaces and keeps each word that has an "=" after at least one character,
    // as key and value. The value runs to the end of the word, so it may hold further "=". Words
    // without "=", or starting with it, are dropped, and a repeated key keeps its last value. For
    // example, "kind=die median_us=12.5 x" gives kind → die and median_us → 12.5.
    Fields fields;
    for (const QString& word : line.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const qsizetype equals = word.indexOf(QLatin1Char('='));
        if (equals > 0)
            fields.insert(word.left(equals), word.mid(equals + 1));
    }
    return fields;
}

// Starts this same executable with the given arguments. The child's standard error goes straight
// to the parent's, and its standard output is captured. A child that runs past 120000 ms, crashes
// or exits non-zero gives nullopt after a message. Otherwise its output comes back as non-empty
// lines.
std::optional<QStringList> runChild(const QStringList& arguments)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), arguments);
    if (!child.waitForFinished(120000) || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0) {
        std::fprintf(stderr, "child %s failed\n", qPrintable(arguments.join(QLatin1Char(' '))));
        return std::nullopt;
    }
    return QString::fromLocal8Bit(child.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// One figure per round or run. Quantiles 0 and 1 of the sorted samples are the minimum and
// maximum. The scale turns the child's unit into the printed one.
struct Series {
    std::vector<double> values;
    void print(const char* label, double scale, const char* unit) const
    {
        std::printf("  %-7s median %8.2f %s   IQR %.2f-%.2f   min-max %.2f-%.2f   (n=%zu)\n", label,
                    median(values) * scale, unit, quantile(values, 0.25) * scale, quantile(values, 0.75) * scale,
                    quantile(values, 0.0) * scale, quantile(values, 1.0) * scale, values.size());
    }
};

// A ratio above 1 means the game is slower or larger than the plain window.
void printRatio(const char* what, const Series& dolmix, const Series& plain)
{
    // Ratios of each round's pair, so that slow spells of the machine hit both sides alike.
    Series ratios;
    // Rounds pair by index, up to the shorter series.
    for (std::size_t i = 0; i < std::min(dolmix.values.size(), plain.values.size()); ++i)
        ratios.values.push_back(dolmix.values[i] / plain.values[i]);
    std::printf("  %s: ratio of medians %.3f; per-round ratio median %.3f, IQR %.3f-%.3f\n", what,
                median(dolmix.values) / median(plain.values), median(ratios.values), quantile(ratios.values, 0.25),
                quantile(ratios.values, 0.75));
}

// Runs every round as two fresh child processes and prints all first-frame figures only after the
// last round. A failed child stops the whole benchmark with status 1.
int firstFrames(int rounds)
{
    std::map<std::string, Series> mainToFrame, execToFrame, resident;
    QString platform;
    for (int round = 0; round < rounds; ++round) {
        // Even rounds start the game first and odd rounds the plain window, so neither side always
        // runs second on a warmed-up machine.
        const bool dolmixFirst = round % 2 == 0;
        for (const char* subject : {dolmixFirst ? "dolmix" : "plain", dolmixFirst ? "plain" : "dolmix"}) {
            // Read just before the spawn and passed on, so the child can count from it, including
            // process start and library loading.
            const auto spawnedAt = std::chrono::duration_cast<std::chrono::nanoseconds>(
                                       Clock::now().time_since_epoch())
                                       .count();
            const auto lines = runChild({QStringLiteral("--first-frame"), QString::fromLatin1(subject),
                                         QStringLiteral("--spawned-at"), QString::number(spawnedAt)});
            if (!lines || lines->isEmpty())
                return 1;
            // Only the child's last line holds figures. A missing key reads as an empty text, and
            // so as 0.
            const Fields fields = parseFields(lines->constLast());
            mainToFrame[subject].values.push_back(fields.value(QStringLiteral("main_us")).toDouble());
            execToFrame[subject].values.push_back(fields.value(QStringLiteral("exec_us")).toDouble());
            resident[subject].values.push_back(fields.value(QStringLiteral("rss_kib")).toDouble());
            // Keeps the platform named by the last child.
            platform = fields.value(QStringLiteral("platform"));
        }
    }
    std::printf("platform %s, %d rounds, each start in a fresh process, the two alternating\n",
                qPrintable(platform), rounds);
    std::printf("first frame, from the start of main:\n");
    // The child reports microseconds, so 1e-3 prints milliseconds; below, kibibytes divided by
    // 1024 give MiB.
    mainToFrame["dolmix"].print("dolmix", 1e-3, "ms");
    mainToFrame["plain"].print("plain", 1e-3, "ms");
    printRatio("dolmix / plain", mainToFrame["dolmix"], mainToFrame["plain"]);
    std::printf("first frame, from the parent's spawn (loading the libraries included):\n");
    execToFrame["dolmix"].print("dolmix", 1e-3, "ms");
    execToFrame["plain"].print("plain", 1e-3, "ms");
    printRatio("dolmix / plain", execToFrame["dolmix"], execToFrame["plain"]);
    std::printf("resident memory after the first frame:\n");
    resident["dolmix"].print("dolmix", 1.0 / 1024, "MiB");
    resident["plain"].print("plain", 1.0 / 1024, "MiB");
    printRatio("dolmix / plain", resident["dolmix"], resident["plain"]);
    return 0;
}

// Each run is one child process that plays `games` games and prints one line per click kind. Only
// each run's median is kept per kind; the other figures are shown as text from the last run alone.
int clicks(int runs, int games)
{
    std::map<std::string, Series> medians;
    std::map<std::string, Fields> lastRun;
    for (int run = 0; run < runs; ++run) {
        const auto lines = runChild({QStringLiteral("--clicks"), QStringLiteral("--games"), QString::number(games)});
        if (!lines)
            return 1;
        for (const QString& line : *lines) {
            const Fields fields = parseFields(line);
            const std::string kind = fields.value(QStringLiteral("kind")).toStdString();
            // Lines that name no kind carry no figures for this table.
            if (kind.empty())
                continue;
            medians[kind].values.push_back(fields.value(QStringLiteral("median_us")).toDouble());
            lastRun[kind] = fields;
        }
    }
    std::printf("click to end of repaint, %d processes of %d seeded three-player games each:\n", runs, games);
    // The map prints the kinds in alphabetical order.
    for (const auto& [kind, series] : medians) {
        // Every kind in medians was also stored here, so the lookup finds the last run's fields. A
        // field the child did not print shows as an empty text.
        const Fields& f = lastRun[kind];
        const auto field = [&](const char* key) { return f.value(QString::fromLatin1(key)).toStdString(); };
        std::printf("  %-8s median of run medians %7.1f us (runs %.1f-%.1f); last run: %s clicks, p10 %s us, "
                    "p90 %s us\n",
                    kind.c_str(), median(series.values), quantile(series.values, 0.0), quantile(series.values, 1.0),
                    field("clicks").c_str(), field("p10_us").c_str(), field("p90_us").c_str());
        std::printf("           widgets painted median %s (max %s); controls changed median %s (max %s); painted "
                    "but unchanged median %s (max %s);\n",
                    field("painted_median").c_str(), field("painted_max").c_str(), field("changed_median").c_str(), field("changed_max").c_str(),
                    field("extra_median").c_str(), field("extra_max").c_str());
        std::printf("           window reports updated median %s (max %s); window background painted in %s "
                    "clicks, at most %s of %s px\n",
                    field("updated_median").c_str(), field("updated_max").c_str(), field("window_paints").c_str(), field("window_area_max").c_str(),
                    field("window_area").c_str());
    }
    return 0;
}

// Takes the first occurrence of the flag that has an argument after it. A flag given last falls
// back, and a value that is not a number reads as 0 through atoi.
int intAfter(int argc, char** argv, const char* flag, int fallback)
{
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], flag) == 0)
            return std::atoi(argv[i + 1]);
    return fallback;
}

bool hasFlag(int argc, char** argv, const char* flag)
{
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], flag) == 0)
            return true;
    return false;
}

}  // namespace

}  // namespace dolmix::bench

// Which mode runs depends on the arguments. "--first-frame" counts only as the first argument,
// with the subject second; any subject but "plain" means the game. "--clicks" may stand anywhere.
// Without either, this process is the parent.
int main(int argc, char** argv)
{
    using namespace dolmix::bench;
    // Read before anything else, so a child's figures from the start of main include its Qt
    // start-up.
    const auto mainStart = Clock::now();

    if (argc >= 3 && std::strcmp(argv[1], "--first-frame") == 0) {
        const Subject subject = std::strcmp(argv[2], "plain") == 0 ? Subject::Plain : Subject::Dolmix;
        std::optional<Clock::time_point> spawnedAt;
        if (argc >= 5 && std::strcmp(argv[3], "--spawned-at") == 0)
            spawnedAt = Clock::time_point(std::chrono::nanoseconds(std::atoll(argv[4])));
        int qtArgc = 1;  // Qt sees no benchmark flags
        return runFirstFrame(subject, qtArgc, argv, mainStart, spawnedAt);
    }
    const int games = intAfter(argc, argv, "--games", 3);
    if (hasFlag(argc, argv, "--clicks")) {
        const bool listExtraPaints = hasFlag(argc, argv, "--list-extra-paints");
        int qtArgc = 1;
        return runClickTiming(qtArgc, argv, games, listExtraPaints);
    }

    // runChild asks the application for this executable's path, so the parent needs an application
    // object before any child starts.
    QCoreApplication parent(argc, argv);
    // Defaults are 15 rounds, 3 click runs and 3 games. The click runs only start once every
    // first-frame round has succeeded.
    const int status = firstFrames(intAfter(argc, argv, "--rounds", 15));
    if (status != 0)
        return status;
    return clicks(intAfter(argc, argv, "--click-runs", 3), games);
}
