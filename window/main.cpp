#include "play/game.h"
#include "play/random_source.h"
#include "window/application.h"
#include "window/main_window.h"

#include <QIcon>

int main(int argc, char** argv)
{
    QApplication::setApplicationName(QStringLiteral("Dolmix"));
    QGuiApplication::setDesktopFileName(QStringLiteral(DOLMIX_APP_ID));
    const auto application = dolmix::makeApplication(argc, argv);
    if (!application)
        return 1;
    // Every size the icon was drawn at, so that a panel or a dense screen never enlarges pixels.
    QIcon icon(QStringLiteral(":/dolmix/icon.png"));
    for (const int size : {48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/dolmix/icon-%1.png").arg(size));
    QApplication::setWindowIcon(icon);

    dolmix::ClockSeededRandom random;
    dolmix::Game game(random);
    dolmix::MainWindow window(game);
    QObject::connect(&window, &dolmix::MainWindow::quitRequested, application.get(), &QApplication::quit,
                     Qt::QueuedConnection);
    window.open();
    return QApplication::exec();
}
