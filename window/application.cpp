#include "window/application.h"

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

bool displayNamed()
{
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (!platform.isEmpty())
        return true;  // an explicit platform, offscreen or otherwise, is the user's choice
    return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

}  // namespace

std::unique_ptr<QApplication> makeApplication(int& argc, char** argv)
{
    if (!displayNamed()) {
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

}  // namespace dolmix
