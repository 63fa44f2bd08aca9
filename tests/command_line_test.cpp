// The program's command line, run as a user runs it: help and version need no display, an
// option nobody knows is named in one line, and Qt's own options still reach Qt.
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

namespace {

// A running program means the window opened: the game runs until it is quit.
constexpr int stillRunning = -1;

}  // namespace

// Runs the built program as a child process once per data row and checks its exit code, and for
// rows that end, the whole of its standard output and standard error against anchored patterns.
class CommandLineTest : public QObject {
    Q_OBJECT

private slots:
    // Each row is one invocation. Rows with an empty platform start with no display variable at
    // all, so they pass only if the program answers before it needs a window.
    void answers_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("platform");  // empty: no display of any kind
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("out");  // a pattern for the whole standard output
        QTest::addColumn<QString>("err");  // a pattern for the whole standard error

        // The program path before the name may be anything without spaces. Because the pattern is
        // anchored, the help and version entries must be the last two lines of the output.
        const QString help = QStringLiteral(
            "Usage: \\S*dolmix \\[options\\]\n(.*\n)*Options:\n(.*\n)*\\s*-h, --help .*\n\\s*-v, --version .*\n");
        // Escaping makes the dots of the version string match only literal dots, so the output
        // must be exactly the name, a space, the version and one newline.
        const QString version = QStringLiteral("dolmix %1\n").arg(QRegularExpression::escape(DOLMIX_VERSION));
        // The name goes into the pattern unescaped, so it must hold no regular-expression
        // characters. It is shown without its dashes: "--bogus" is reported as 'bogus'.
        const auto unknown = [](const char* name) {
            return QStringLiteral("dolmix: Unknown option '%1'.\n").arg(QLatin1String(name));
        };
        QTest::newRow("--help") << QStringList{"--help"} << QString() << 0 << help << QString();
        QTest::newRow("-h") << QStringList{"-h"} << QString() << 0 << help << QString();
        QTest::newRow("--version") << QStringList{"--version"} << QString() << 0 << version << QString();
        QTest::newRow("-v") << QStringList{"-v"} << QString() << 0 << version << QString();
        QTest::newRow("--version after a Qt option")
            << QStringList{"-platform", "offscreen", "--version"} << QString() << 0 << version << QString();
        QTest::newRow("unknown long option")
            << QStringList{"--bogus"} << QString() << 2 << QString() << unknown("bogus");
        QTest::newRow("unknown option with a display there")
            << QStringList{"--bogus"} << QStringLiteral("offscreen") << 2 << QString() << unknown("bogus");
        // The unknown -x comes before --help and the row expects exit code 2 with empty output, so
        // an unknown option wins over a help request that follows it.
        QTest::newRow("unknown single-dash option")
            << QStringList{"-x", "--help"} << QString() << 2 << QString() << unknown("x");
        QTest::newRow("stray argument") << QStringList{"scores.txt"} << QStringLiteral("offscreen") << 2
                                        << QString() << QStringLiteral("dolmix: Unexpected argument 'scores.txt'.\n");
        // For still-running rows the out and err patterns are never checked, because answers
        // returns before it reads any output.
        QTest::newRow("Qt's -platform opens the window without a display variable")
            << QStringList{"-platform", "offscreen"} << QString() << stillRunning << QString() << QStringLiteral(".*");
        QTest::newRow("Qt's -style=NAME and -reverse")
            << QStringList{"-style=Fusion", "-reverse"} << QStringLiteral("offscreen") << stillRunning << QString()
            << QStringLiteral(".*");
    }
    void answers()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, platform);
        QFETCH(int, exitCode);
        QFETCH(QString, out);
        QFETCH(QString, err);

        // Removes every variable that names a display or a platform, so the child sees a display
        // only when the row gives one, whatever session the tests run in.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            environment.remove(QString::fromLatin1(name));
        if (!platform.isEmpty())
            environment.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
        QProcess process;
        process.setProcessEnvironment(environment);
        process.start(QStringLiteral(DOLMIX_PROGRAM), arguments);
        QVERIFY(process.waitForStarted());

        // Success here means waitForFinished(3000) returns false, that is, the process is still
        // alive after three seconds. If it ended, the message shows its exit code and standard
        // error.
        if (exitCode == stillRunning) {
            QVERIFY2(!process.waitForFinished(3000),
                     qPrintable(QStringLiteral("it ended with status %1: %2")
                                    .arg(process.exitCode())
                                    .arg(QString::fromLocal8Bit(process.readAllStandardError()))));
            // Kills the child and waits for it, so that no window outlives the row.
            process.kill();
            process.waitForFinished();
            return;
        }
        QVERIFY2(process.waitForFinished(20000), "it is still running: a window must have opened");
        // A crash gives no meaningful exit code, so a normal exit is required before the code is
        // compared.
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        const QString said = QString::fromLocal8Bit(process.readAllStandardOutput());
        const QString complained = QString::fromLocal8Bit(process.readAllStandardError());
        QCOMPARE(process.exitCode(), exitCode);
        // anchoredPattern makes the pattern cover the whole output, so extra text before or after
        // fails. An empty pattern from QString() therefore demands empty output.
        QVERIFY2(QRegularExpression(QRegularExpression::anchoredPattern(out)).match(said).hasMatch(),
                 qPrintable(said));
        QVERIFY2(QRegularExpression(QRegularExpression::anchoredPattern(err)).match(complained).hasMatch(),
                 qPrintable(complained));
    }
};

// The test itself needs no GUI application; only the child process looks for a display.
QTEST_GUILESS_MAIN(CommandLineTest)
#include "command_line_test.moc"
