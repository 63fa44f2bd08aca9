#include "window/command_line.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QStringList>
#include <cstdio>

namespace dolmix {

namespace {

// The options Qt's application objects and platform plugins take from the command line. They
// are declared here only so that the parser lets them pass, each with its value if it takes one.
constexpr const char* qtOptionsWithValue[] = {
    "platform", "platformpluginpath", "platformtheme", "plugin", "qwindowgeometry", "geometry",
    "qwindowtitle", "title", "qwindowicon", "icon", "session", "display", "name", "visual",
    "style", "stylesheet", "qmljsdebugger"};
constexpr const char* qtFlags[] = {"reverse", "nograb", "dograb", "sync", "widgetcount", "testability"};

void letQtOptionsPass(QCommandLineParser& parser)
{
    for (const char* name : qtOptionsWithValue) {
        QCommandLineOption option(QString::fromLatin1(name), QString(), QStringLiteral("value"));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
    for (const char* name : qtFlags) {
        QCommandLineOption option(QString::fromLatin1(name));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
}

constexpr int usageError = 2;

}  // namespace

std::optional<int> answerCommandLine(int argc, char** argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));

    QCommandLineParser parser;
    // Qt's options are single-dash words (-platform xcb), not bundles of one-letter options.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(QStringLiteral(
        "A five-dice game for one to three players, in Finnish. It has no options of its own;\n"
        "Qt's options, such as -platform wayland, are accepted too (see dolmix(6))."));
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Show this help and exit."));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("Show the version and exit."));
    parser.addOption(help);
    parser.addOption(version);
    letQtOptionsPass(parser);

    if (!parser.parse(arguments)) {
        std::fprintf(stderr, "dolmix: %s\n", qPrintable(parser.errorText()));
        return usageError;
    }
    if (!parser.positionalArguments().isEmpty()) {
        std::fprintf(stderr, "dolmix: Unexpected argument '%s'.\n",
                     qPrintable(parser.positionalArguments().constFirst()));
        return usageError;
    }
    if (parser.isSet(help)) {
        // The usage line names the program as it was called, which the parser learns from a
        // core application object; that one needs no display.
        int count = argc;
        const QCoreApplication named(count, argv);
        std::fputs(qPrintable(parser.helpText()), stdout);
        return 0;
    }
    if (parser.isSet(version)) {
        std::printf("dolmix %s\n", DOLMIX_VERSION);
        return 0;
    }
    return std::nullopt;
}

}  // namespace dolmix
