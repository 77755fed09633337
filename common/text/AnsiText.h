#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace kavra {

// The system code page of the data files: UTF-8 here. A line that is not
// valid UTF-8 comes from a file written on Windows and is read as
// Windows-1252. The encoding is decided line by line (a line ends at LF), so
// one stray byte garbles only its own line and not every accent of the file.
// A byte order mark at the very start is not text.
QString DecodeAnsi(const QByteArray& bytes);
QByteArray EncodeAnsi(const QString& text);

// One piece of a line already known to be UTF-8 (`utf8`) or not. A byte order
// mark opening the piece is kept: inside a file it is a character. Only the
// file's own, at its very start, is not text (see Utf8ByteOrderMark).
QString DecodeAnsiPart(QByteArrayView bytes, bool utf8);
inline constexpr QByteArrayView Utf8ByteOrderMark("\xEF\xBB\xBF");

// Whether the bytes are valid UTF-8: the test each line's encoding is decided by.
bool IsValidUtf8(QByteArrayView bytes);

// Plain ASCII reads alike in every code page, so it can be compared and
// folded without decoding.
bool IsAscii(QByteArrayView bytes);
bool IsAscii(QStringView text);

// Whether a file that starts with these bytes is UTF-16 text: a UTF-16 byte
// order mark, or ASCII written in two bytes (a NUL beside each of the first
// characters). Such files are refused by every reader with Utf16Refusal.
bool LooksLikeUtf16(QByteArrayView start);
// The reason given for such a file.
QString Utf16Refusal();

// Windows-1252 on its own, for callers that know the file's origin.
QString DecodeWindows1252(const QByteArray& bytes);

// Turns LF-only and mixed line ends into CR LF, the form every reader splits on.
QString NormaliseLineEnds(const QString& text);

} // namespace kavra
