#include "files/TextFile.h"

#include "text/AnsiText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace kavra {

QString ReadWholeFile(const QString& path)
{
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
        return {};
    return NormaliseLineEnds(DecodeAnsi(file.readAll()));
}

QStringList ReadLines(const QString& path, bool* ok)
{
    QFile file(path);
    const bool opened = !path.isEmpty() && file.open(QIODevice::ReadOnly);
    if (ok)
        *ok = opened;
    if (!opened)
        return {};
    QString text = DecodeAnsi(file.readAll());
    QStringList lines = text.split(QLatin1Char('\n'));
    for (QString& line : lines) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    }
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

bool WriteFileAtomically(const QString& path, const std::function<bool(QIODevice& file)>& write)
{
    if (path.isEmpty())
        return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (!write(file)) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

bool WriteFileAtomically(const QString& path, const QByteArray& bytes)
{
    return WriteFileAtomically(path, [&bytes](QIODevice& file) {
        // Written in pieces: one huge write can stall on the kernel's
        // dirty-page throttling, while moderate pieces stream through.
        constexpr qsizetype Piece = 1 << 20;
        for (qsizetype done = 0; done < bytes.size(); done += Piece) {
            const qsizetype size = std::min(Piece, bytes.size() - done);
            if (file.write(bytes.constData() + done, size) != size)
                return false;
        }
        return true;
    });
}

bool WriteTextFile(const QString& path, const QString& text)
{
    return WriteFileAtomically(path, EncodeAnsi(text + QStringLiteral("\r\n")));
}

bool WriteLines(const QString& path, const QStringList& lines)
{
    return WriteFileAtomically(path, EncodeAnsi(JoinLines(lines)));
}

QString JoinLines(const QStringList& lines)
{
    QString text;
    for (const QString& line : lines) {
        text += line;
        text += QStringLiteral("\r\n");
    }
    return text;
}

} // namespace kavra
