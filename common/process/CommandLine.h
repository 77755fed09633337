#pragma once

#include <QString>
#include <QStringList>

namespace kavra {

// Splits a command line into program and arguments the way a POSIX shell
// does, without expanding anything: blanks separate words; single quotes keep
// everything literally; double quotes keep blanks, and inside them a backslash
// escapes only $ ` " \ and a line end; outside quotes a backslash escapes any
// character (a backslash before a line end joins the lines). An unterminated
// quote runs to the end of the text.
QStringList SplitCommandLine(const QString& commandLine);

} // namespace kavra
