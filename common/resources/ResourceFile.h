#pragma once

#include "resources/ResourceFormat.h"

#include <QString>
#include <QStringView>

namespace kavra {

// The format of a resource file from its first line (the text before the first CR LF).
ResourceFormat ClassifyResourceFile(const QString& firstLine);

// The entry line for `key` in the whole file text (CR LF line ends), without its
// line break, as a part of `text`; empty when there is none. Keys compare
// case-insensitively and the upper of two entries wins. DAT files have no
// entry lines, so nothing is found in them.
QStringView FindResourceLine(QStringView text, QStringView key, ResourceFormat format);

// Takes the text before the first `separator` off `line`, together with the
// separator. Without a separator the whole line is taken and `line` becomes empty.
QString NextResourceField(QString& line, const QString& separator);

} // namespace kavra
