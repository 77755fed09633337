#pragma once

#include "files/PathStyle.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace kavra {

// How command texts and batch files are written for one system: Windows
// (drive lines, "CD", cmd.exe /C, short paths passed as they are) or POSIX
// (a /bin/sh script, "cd" to a quoted folder, arguments quoted for the shell).
// The same launch code produces both, so the Windows form can be checked as
// text anywhere.
class LaunchDialect {
public:
    enum class Kind { Windows, Posix };

    explicit LaunchDialect(Kind kind) : m_kind(kind) {}
    static LaunchDialect Native();

    Kind kind() const { return m_kind; }
    bool isWindows() const { return m_kind == Kind::Windows; }
    PathStyle pathStyle() const { return isWindows() ? PathStyle::Windows : PathStyle::Posix; }
    QChar separator() const { return PathSeparator(pathStyle()); }

    // One argument as the system's command interpreter reads it back as one
    // word: unchanged on Windows (short paths carry no blanks), single-quoted
    // on POSIX when it holds anything beyond plain name characters.
    QString quote(const QString& argument) const;
    // A command line split into words as the system's launch splits it:
    // POSIX shell rules without expansion (SplitCommandLine) here; on
    // Windows blanks separate, double quotes group ("" is a quote within
    // them) and backslashes are plain characters.
    QStringList splitCommand(const QString& commandLine) const;
    // The command line as a batch file line that runs exactly the words a
    // direct launch runs: each word quoted so the interpreter takes it
    // literally. A parameter such as "-rom;touch x;" then stays one argument
    // instead of running a second command.
    QString scriptCommand(const QString& commandLine) const;

    // The batch file's last command: on POSIX the shell hands its process
    // over to it ("exec"), so that the emulator is the launch's own child and
    // ends when the launching program ends; unchanged on Windows.
    QString finalCommand(const QString& scriptCommand) const;

    // The executable `fileName` named so that it is found in the current
    // folder: the bare name on Windows, "./name" on POSIX (never via PATH).
    QString programInFolder(const QString& fileName) const;

    // The folder part of a path without its trailing separator; a root keeps it.
    QString folderOf(const QString& path) const;
    // Length of a path's root: "C:\" on Windows, "/" on POSIX.
    int rootLength() const { return isWindows() ? 3 : 1; }

    QString comment(const QString& text) const;
    // The lines that make `folder` current: drive and "CD" on Windows, "cd" on POSIX.
    QStringList changeFolder(const QString& folder) const;
    // The command that runs the batch file at `scriptPath` with `interpreter`
    // (the system's default interpreter when empty).
    QString interpreterCommand(const QString& interpreter, const QString& scriptPath) const;
    // The batch file's bytes: CR LF line ends on Windows, LF for /bin/sh.
    QByteArray scriptBytes(const QStringList& lines) const;
    // Exit codes by which the interpreter says the command in the batch file
    // could not be run: 126 (not executable) and 127 (not found) from
    // /bin/sh, 9009 (not recognised) from cmd.exe.
    bool commandNotRun(int exitCode) const;

private:
    Kind m_kind;
};

} // namespace kavra
