#pragma once

#include <QChar>

namespace kavra {

// Which separator the path texts use. The catalogue's identification rules are
// written for Windows paths; keeping them as plain text functions lets both
// forms be checked anywhere, while the program itself uses the native one.
enum class PathStyle { Windows, Posix };

#ifdef Q_OS_WIN
inline constexpr PathStyle NativePathStyle = PathStyle::Windows;
#else
inline constexpr PathStyle NativePathStyle = PathStyle::Posix;
#endif

constexpr QChar PathSeparator(PathStyle style)
{
    return style == PathStyle::Windows ? QChar(u'\\') : QChar(u'/');
}

} // namespace kavra
