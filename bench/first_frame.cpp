#include "bench/first_frame.h"

#include "testing/resident_memory.h"
#include "window/application.h"
#include "window/main_window.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QWidget>
#include <cstdio>
#include <cstdlib>

namespace dolmix::bench {

namespace {

// Waits for the first paint event of a window. The frame ends when the repaint that paint event
// belongs to has painted every widget and flushed the backing store: that is when the event loop
// next takes a queued call.
class FirstFrameWatcher final : public QObject {
public:
    FirstFrameWatcher(Clock::time_point mainStart, std::optional<Clock::time_point> spawnedAt)
        : mainStart_(mainStart), spawnedAt_(spawnedAt)
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !seen_) {
            seen_ = true;
            QMetaObject::invokeMethod(this, [this] { frameDone(); }, Qt::QueuedConnection);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void frameDone()
    {
        const auto now = Clock::now();
        const auto micros = [&](Clock::time_point from) {
            return std::chrono::duration<double, std::micro>(now - from).count();
        };
        std::printf("main_us=%.1f exec_us=%.1f rss_kib=%ld platform=%s\n", micros(mainStart_),
                    spawnedAt_ ? micros(*spawnedAt_) : 0.0, residentKiB(),
                    qPrintable(QGuiApplication::platformName()));
        std::fflush(stdout);
        // Nothing after the first frame is measured: ending here keeps the teardown out of a
        // profiler's count of the process.
        std::_Exit(0);
    }

    Clock::time_point mainStart_;
    std::optional<Clock::time_point> spawnedAt_;
    bool seen_ = false;
};

// The floor: what any Qt program pays for a window of the game's size with one line of text.
int plainWindow(int& argc, char** argv, FirstFrameWatcher& watcher)
{
    QApplication application(argc, argv);
    QWidget window;
    window.resize(327, 462);
    QLabel label(QStringLiteral("Dolmix"), &window);
    window.installEventFilter(&watcher);
    window.show();
    return QApplication::exec();
}

// The game exactly as its own main starts it.
int dolmixWindow(int& argc, char** argv, FirstFrameWatcher& watcher)
{
    return runGame(argc, argv, [&](MainWindow& window) { window.installEventFilter(&watcher); });
}

}  // namespace

int runFirstFrame(Subject subject, int& argc, char** argv, Clock::time_point mainStart,
                  std::optional<Clock::time_point> spawnedAt)
{
    FirstFrameWatcher watcher(mainStart, spawnedAt);
    return subject == Subject::Dolmix ? dolmixWindow(argc, argv, watcher) : plainWindow(argc, argv, watcher);
}

}  // namespace dolmix::bench
