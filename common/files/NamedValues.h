#pragma once

#include "files/FileWrite.h"

#include <QMap>
#include <QString>

namespace kavra {

// A small settings file of "Name=value" lines (CR LF), which more than one
// part of the program may change: each change reads the file again and
// replaces its own line, so that what another part wrote meanwhile stays.
// A missing or unreadable file reads as empty; a line without a name is
// passed over. Names and values are one line each and names hold no '='.
namespace NamedValues {

QMap<QString, QString> Read(const QString& path);
// Sets one value and writes the file whole, atomically; a name or value
// that cannot be kept on its line writes nothing and says so.
FileWrite Set(const QString& path, const QString& name, const QString& value);

} // namespace NamedValues
} // namespace kavra
