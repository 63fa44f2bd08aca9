#include "window/application.h"

#include "play/game.h"
#include "play/random_source.h"
#include "window/main_window.h"

#include <QIcon>
#include <QPalette>
#include <QStyleFactory>
#include <cstdio>
#include <cstdlib>

namespace dolmix {

namespace {

constexpr const char* noDisplay =
    "Dolmix needs a graphical display (X11 or Wayland), and none could be opened.\n";

bool startingUp = false;

void startUpMessages(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtFatalMsg) {
        // Only the platform plugin fails fatally this early: that means no display to talk to.
        std::fputs(noDisplay, stderr);
        std::_Exit(1);
    }
    const bool platformNoise = context.category && QByteArray(context.category).startsWith("qt.qpa");
    if (startingUp && platformNoise)
        return;
    std::fprintf(stderr, "%s\n", qPrintable(message));
}

bool displayNamed(int argc, char** argv)
{
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (!platform.isEmpty())
        return true;  // an explicit platform, offscreen or otherwise, is the user's choice
    for (int i = 1; i < argc; ++i) {
        const QByteArrayView argument(argv[i]);
        if (argument == "-platform" || argument == "--platform")
            return true;  // so is Qt's own option for it
    }
    return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

}  // namespace

std::unique_ptr<QApplication> makeApplication(int& argc, char** argv)
{
    if (!displayNamed(argc, argv)) {
        std::fputs(noDisplay, stderr);
        return nullptr;
    }
    startingUp = true;
    const QtMessageHandler previous = qInstallMessageHandler(startUpMessages);
    auto application = std::make_unique<QApplication>(argc, argv);
    qInstallMessageHandler(previous);
    startingUp = false;

    // One look on every desktop, drawn in the classic grey the design was made in.
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QPalette palette = QApplication::palette();
    const QColor face(192, 192, 192);
    const QColor greyedText(128, 128, 128);
    palette.setColor(QPalette::Window, face);
    palette.setColor(QPalette::Button, face);
    for (const auto role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text}) {
        palette.setColor(QPalette::Active, role, Qt::black);
        palette.setColor(QPalette::Inactive, role, Qt::black);
        palette.setColor(QPalette::Disabled, role, greyedText);
    }
    QApplication::setPalette(palette);
    return application;
}

namespace {

// Every size the icon was drawn at, so that a panel or a dense screen never enlarges pixels.
// Decoding them costs more than drawing the whole window, so it waits for the first frame.
void setIconAfterFirstFrame(MainWindow& window)
{
    QObject::connect(&window, &MainWindow::firstFrameShown, &window, [] {
        QIcon icon(QStringLiteral(":/dolmix/icon.png"));
        for (const int size : {48, 64, 128, 256})
            icon.addFile(QStringLiteral(":/dolmix/icon-%1.png").arg(size));
        QApplication::setWindowIcon(icon);
    });
}

}  // namespace

int runGame(int& argc, char** argv, const std::function<void(MainWindow&)>& beforeOpen)
{
    // The desktop ties the window to its entry and icon by these: on X11 the name is the class
    // of the window (WM_CLASS "dolmix", "Dolmix"), which the entry names as its StartupWMClass;
    // on Wayland the entry's own name is the window's app id.
    QApplication::setApplicationName(QStringLiteral("Dolmix"));
    QGuiApplication::setDesktopFileName(QStringLiteral(DOLMIX_APP_ID));
    const auto application = makeApplication(argc, argv);
    if (!application)
        return 1;

    ClockSeededRandom random;
    Game game(random);
    MainWindow window(game);
    QObject::connect(&window, &MainWindow::quitRequested, application.get(), &QApplication::quit,
                     Qt::QueuedConnection);
    setIconAfterFirstFrame(window);
    if (beforeOpen)
        beforeOpen(window);
    window.open();
    return QApplication::exec();
}

}  // namespace dolmix
