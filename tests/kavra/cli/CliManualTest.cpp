// The manual page and the bash completion, both made from the command table.
#include "CliFixture.h"
#include "cli/CliCommand.h"
#include "cli/CliHelp.h"

#include <QDir>
#include <QFile>
#include <QProcess>

using namespace kavra;
using namespace kavra::test;

namespace {

// What a program prints and says on standard error for `input`.
struct Output {
    QString out;
    QString err;
};

Output RunTool(const QString& program, const QStringList& arguments, const QByteArray& input = {})
{
    QProcess process;
    process.start(program, arguments);
    process.write(input);
    process.closeWriteChannel();
    EXPECT_TRUE(process.waitForFinished(30000)) << program.toStdString();
    return {QString::fromUtf8(process.readAllStandardOutput()), QString::fromUtf8(process.readAllStandardError())};
}

class CliManual : public CliFixture {};

TEST_F(CliManual, TheManualPageIsCleanManMarkupNamingEveryCommandAndOption)
{
    const CliRun page = Run({QStringLiteral("--man-page")});
    ASSERT_EQ(page.exitCode, 0) << page.err.toStdString();
    ASSERT_TRUE(page.out.startsWith(QStringLiteral(".TH \"KAVRA\\-CLI\" 1"))) << page.out.left(80).toStdString();
    // groff checks the markup and shows the page as man would.
    const Output warnings = RunTool(QStringLiteral("groff"), {"-man", "-Tascii", "-ww", "-z"}, page.out.toUtf8());
    EXPECT_TRUE(warnings.err.isEmpty()) << warnings.err.toStdString();
    const QStringList asShown{"-man", "-Tascii", "-rLL=2000n", "-P-cbou"};
    const QString shown = RunTool(QStringLiteral("groff"), asShown, page.out.toUtf8()).out.simplified();
    ASSERT_FALSE(shown.isEmpty());
    EXPECT_TRUE(shown.contains(QStringLiteral("kavra-cli - the Kavra catalogue from the command line")));
    for (const cli::CliCommand& command : cli::AllCommands()) {
        EXPECT_TRUE(shown.contains((command.name + u' ' + command.usage()).trimmed())) << command.name.toStdString();
        EXPECT_TRUE(shown.contains(command.summary.simplified())) << command.name.toStdString();
        for (const QCommandLineOption& option : command.options)
            EXPECT_TRUE(shown.contains(cli::CliHelp::OptionFlags(option))) << option.names().first().toStdString();
    }
    // Texts with backslashes and leading dashes come through as written.
    EXPECT_TRUE(shown.contains(QStringLiteral("such as C:\\Emus matches"))) << shown.toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("--app-folder DIR")));
}

TEST_F(CliManual, BashCompletesCommandsOptionsFoldersAndFiles)
{
    const CliRun script = Run({QStringLiteral("--bash-completion")});
    ASSERT_EQ(script.exitCode, 0) << script.err.toStdString();
    const QString completion = TempFile(QStringLiteral("kavra-cli.bash"));
    QFile file(completion);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(script.out.toUtf8());
    file.close();
    const QString games = TempFile(QStringLiteral("games"));
    ASSERT_TRUE(QDir().mkpath(games + QStringLiteral("/snes roms")));
    QFile(games + QStringLiteral("/list.xml")).open(QIODevice::WriteOnly);

    const struct {
        QStringList words; // the last one is being completed
        QStringList expected;
    } cases[] = {
        {{"sc"}, {"scan", "scrape"}},
        {{"--app-folder", "/tmp", "import-"}, {"import-emulator", "import-games"}},
        {{"-"}, {"--app-folder", "--yes", "--help", "-y", "-h"}},
        {{"scan", "--re"}, {"--recursive"}},
        {{"launch", "--print"}, {"--print-only"}},
        {{"help", "rep"}, {"replace", "report"}},
        {{"import-games", games + "/l"}, {games + "/list.xml"}},
        {{"add-emulator", "NES", "--extract-path", games + "/"}, {games + "/snes roms"}},
        {{"add-emulator", "NES", "--system", ""}, {}},
        {{"--app-folder", games + "/s"}, {games + "/snes roms"}},
    };
    for (const auto& c : cases) {
        QStringList quoted;
        for (const QString& word : QStringList{"kavra-cli"} + c.words)
            quoted << u'\'' + QString(word).replace(u'\'', QStringLiteral("'\\''")) + u'\'';
        // A completion left from an earlier word never stays.
        const QString command = QStringLiteral("source '%1'; COMP_WORDS=(%2); COMP_CWORD=%3; COMPREPLY=(stale); "
                                               "_kavra_cli; printf '%s\\n' \"${COMPREPLY[@]}\"")
                                    .arg(completion, quoted.join(u' '))
                                    .arg(c.words.size());
        const Output run = RunTool(QStringLiteral("bash"), {QStringLiteral("-c"), command});
        QStringList offered = run.out.split(u'\n', Qt::SkipEmptyParts);
        QStringList expected = c.expected;
        offered.sort();
        expected.sort();
        EXPECT_EQ(offered, expected) << c.words.join(u' ').toStdString() << "\n" << run.err.toStdString();
    }
}

} // namespace
