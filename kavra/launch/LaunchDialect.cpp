#include "launch/LaunchDialect.h"

#include "files/PathNames.h"
#include "process/CommandLine.h"
#include "text/AnsiText.h"

#include <algorithm>
#include <utility>

namespace kavra {

namespace {

bool IsPlainShellCharacter(QChar c)
{
    return (c.isLetterOrNumber() && c.unicode() < 128) || QStringLiteral("_-+=.,/:@%").contains(c);
}

// Characters cmd.exe acts on in a batch line, outside quotes or (%) in them.
bool IsPlainBatchCharacter(QChar c)
{
    return !c.isSpace() && !QStringLiteral("&|<>^()%!;,=\"").contains(c);
}

// One word for a cmd.exe batch line: quoted when it holds a blank or
// anything cmd acts on, a quote doubled within the quotes and "%" doubled,
// which a batch file would otherwise expand.
QString BatchWord(const QString& word)
{
    if (!word.isEmpty() && std::all_of(word.begin(), word.end(), IsPlainBatchCharacter))
        return word;
    QString quoted = word;
    quoted.replace(QLatin1Char('"'), QLatin1String("\"\"")).replace(QLatin1Char('%'), QLatin1String("%%"));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

QStringList SplitWindowsCommandLine(const QString& commandLine)
{
    QStringList words;
    QString word;
    bool inWord = false;
    bool quoted = false;
    for (qsizetype i = 0; i < commandLine.size(); ++i) {
        const QChar c = commandLine[i];
        if (c == u'"') {
            inWord = true;
            if (quoted && i + 1 < commandLine.size() && commandLine[i + 1] == u'"')
                word += commandLine[++i];
            else
                quoted = !quoted;
        } else if ((c == u' ' || c == u'\t') && !quoted) {
            if (inWord)
                words.append(std::exchange(word, QString()));
            inWord = false;
        } else {
            inWord = true;
            word += c;
        }
    }
    if (inWord)
        words.append(word);
    return words;
}

} // namespace

LaunchDialect LaunchDialect::Native()
{
    return LaunchDialect(NativePathStyle == PathStyle::Windows ? Kind::Windows : Kind::Posix);
}

QString LaunchDialect::quote(const QString& argument) const
{
    if (isWindows())
        return argument;
    if (!argument.isEmpty() && std::all_of(argument.begin(), argument.end(), IsPlainShellCharacter))
        return argument;
    QString quoted = argument;
    quoted.replace(QLatin1Char('\''), QLatin1String("'\\''"));
    return QLatin1Char('\'') + quoted + QLatin1Char('\'');
}

QStringList LaunchDialect::splitCommand(const QString& commandLine) const
{
    return isWindows() ? SplitWindowsCommandLine(commandLine) : SplitCommandLine(commandLine);
}

QString LaunchDialect::scriptCommand(const QString& commandLine) const
{
    QStringList words = splitCommand(commandLine);
    for (QString& word : words)
        word = isWindows() ? BatchWord(word) : quote(word);
    return words.join(QLatin1Char(' '));
}

QString LaunchDialect::finalCommand(const QString& scriptCommand) const
{
    return isWindows() || scriptCommand.isEmpty() ? scriptCommand : QStringLiteral("exec ") + scriptCommand;
}

QString LaunchDialect::programInFolder(const QString& fileName) const
{
    return isWindows() ? fileName : quote(QStringLiteral("./") + fileName);
}

QString LaunchDialect::folderOf(const QString& path) const
{
    const QString folder = ParentFolder(path, pathStyle());
    if (folder.size() <= rootLength() || !folder.endsWith(separator()))
        return folder;
    return folder.chopped(1);
}

QString LaunchDialect::comment(const QString& text) const
{
    return (isWindows() ? QStringLiteral("REM ") : QStringLiteral("# ")) + text;
}

QStringList LaunchDialect::changeFolder(const QString& folder) const
{
    if (isWindows())
        return {folder.left(2), QStringLiteral("CD ") + folder};
    return {QStringLiteral("cd ") + quote(folder)};
}

QString LaunchDialect::interpreterCommand(const QString& interpreter, const QString& scriptPath) const
{
    if (isWindows()) {
        const QString program = interpreter.isEmpty() ? QStringLiteral("cmd.exe") : interpreter;
        return program + QStringLiteral(" /C \"") + scriptPath + QLatin1Char('"');
    }
    const QString program = interpreter.isEmpty() ? QStringLiteral("/bin/sh") : interpreter;
    return quote(program) + QLatin1Char(' ') + quote(scriptPath);
}

QByteArray LaunchDialect::scriptBytes(const QStringList& lines) const
{
    const QString end = isWindows() ? QStringLiteral("\r\n") : QStringLiteral("\n");
    QString text;
    for (const QString& line : lines)
        text += line + end;
    return EncodeAnsi(text);
}

bool LaunchDialect::commandNotRun(int exitCode) const
{
    return isWindows() ? exitCode == 9009 : exitCode == 126 || exitCode == 127;
}

} // namespace kavra
