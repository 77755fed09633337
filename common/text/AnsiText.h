#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace kavra {

// The system code page of the data files: UTF-8 here. Bytes that are not valid
// UTF-8 come from files written on Windows and are read as Windows-1252.
QString DecodeAnsi(const QByteArray& bytes);
QByteArray EncodeAnsi(const QString& text);

// One piece of a file already known to be UTF-8 (`utf8`) or not. A byte order
// mark opening the piece is kept: inside a file it is a character. Only the
// file's own, at its very start, is not text (see Utf8ByteOrderMark).
QString DecodeAnsiPart(QByteArrayView bytes, bool utf8);
inline constexpr QByteArrayView Utf8ByteOrderMark("\xEF\xBB\xBF");

// Plain ASCII reads alike in every code page, so it can be compared and
// folded without decoding.
bool IsAscii(QByteArrayView bytes);
bool IsAscii(QStringView text);

// Windows-1252 on its own, for callers that know the file's origin.
QString DecodeWindows1252(const QByteArray& bytes);

// Turns LF-only and mixed line ends into CR LF, the form every reader splits on.
QString NormaliseLineEnds(const QString& text);

} // namespace kavra
