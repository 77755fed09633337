#include "launch/StandaloneGameData.h"

#include "launch/StandaloneGameFiles.h"
#include "text/AnsiText.h"

#include <QFileInfo>

namespace kavra {

namespace {

const QString kLineEnd = QStringLiteral("\r\n");
constexpr int kFixedLines = 10;

// "C" and "Games\Emu" on Windows, "/" and "usr/games" here: the folder again.
QString JoinedFolder(const QString& first, const QString& rest, LaunchDialect dialect)
{
    if (!dialect.isWindows())
        return first + rest;
    return first + QStringLiteral(":\\") + rest;
}

TSRRecord SplitTsrLine(const QString& line)
{
    for (qsizetype blank = line.lastIndexOf(u' '); blank > 0; blank = line.lastIndexOf(u' ', blank - 1)) {
        if (QFileInfo(line.left(blank)).isFile())
            return {line.mid(blank + 1), line.left(blank)};
    }
    if (QFileInfo(line).isFile())
        return {QString(), line};
    const qsizetype blank = line.indexOf(u' ');
    return blank < 0 ? TSRRecord{QString(), line} : TSRRecord{line.mid(blank + 1), line.left(blank)};
}


} // namespace

ReadResult StandaloneGameData::Read(const QByteArray& bytes, const QString& fileName, LaunchDialect dialect,
                                    StandaloneGameData& data)
{
    data = {};
    const QString text = NormaliseLineEnds(DecodeAnsi(bytes));
    const auto damaged = [&fileName](qint64 line, const QString& reason) {
        return ReadResult(ReadError{ReadError::Kind::Damaged, fileName, line, reason});
    };
    QStringList lines;
    qsizetype position = 0;
    // The fixed lines and the TSRs; the configuration's text follows as it stands.
    while (lines.isEmpty() || lines.size() <= kFixedLines || lines.last() != QLatin1String(StandaloneGameFiles::TsrEnd)) {
        const qsizetype end = text.indexOf(kLineEnd, position);
        if (end < 0)
            return damaged(lines.size() + 1, QStringLiteral("the file ends before the \"---TSR END---\" line"));
        lines << text.mid(position, end - position);
        position = end + kLineEnd.size();
    }
    const qsizetype separator = lines[0].indexOf(QChar(0xAC));
    if (separator < 0)
        return damaged(1, QStringLiteral("the game's file and emulator are not separated by \"¬\""));
    data.gameFileName = lines[0].left(separator);
    data.emulatorName = lines[0].mid(separator + 1);
    data.commandLine = lines[1];
    data.extractionDirectory = lines[2];
    data.archive = lines[3];
    data.executableFolder = JoinedFolder(lines[4], lines[5], dialect);
    bool* const flags[] = {&data.directLaunch, &data.disableScreenSaver, &data.disableWindowsKeys,
                           &data.deleteExtractedFiles};
    for (int i = 0; i < 4; ++i) {
        const QString& line = lines[6 + i];
        if (line != QLatin1String("0") && line != QLatin1String("1"))
            return damaged(7 + i, QStringLiteral("\"") + line + QStringLiteral("\" is neither 1 nor 0"));
        *flags[i] = line == QLatin1String("1");
    }
    for (qsizetype i = kFixedLines; i + 1 < lines.size(); ++i)
        data.tsrs << SplitTsrLine(lines[i]);

    // The configuration file's path, then its text followed by a line end,
    // then the file's last line end.
    const QString rest = text.mid(position);
    if (rest.isEmpty() || rest == kLineEnd)
        return {};
    const qsizetype pathEnd = rest.indexOf(kLineEnd);
    const QString tail = kLineEnd + kLineEnd;
    if (pathEnd <= 0 || !rest.endsWith(tail) || rest.size() < pathEnd + kLineEnd.size() + tail.size())
        return damaged(lines.size() + 1, QStringLiteral("the configuration file's text is cut short"));
    data.configurationFile = rest.left(pathEnd);
    data.configurationText = rest.mid(pathEnd + kLineEnd.size()).chopped(tail.size());
    return {};
}

ReadResult StandaloneGameData::ReadFile(const QString& path, LaunchDialect dialect, StandaloneGameData& data)
{
    return ReadDataFile(path, path, [&](QIODevice& file) { return Read(file.readAll(), path, dialect, data); });
}

} // namespace kavra
