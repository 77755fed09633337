#pragma once

#include "resources/ResourceFormat.h"

#include <QRandomGenerator>
#include <QStringList>

namespace kavra::test {

// Resource files of every format with keys that trip a search up: letter case
// (also beyond ASCII), prefixes of one another, the empty key, keys holding a
// format's separator, empty lines, stray CRs and files with and without a
// final CR LF. `extraKeys` join the built-in ones.
QString GeneratedResourceFile(QRandomGenerator& rng, ResourceFormat format, const QStringList& extraKeys = {});
// Keys to look up in such files: the built-in ones in random letter case and
// keys holding separators or line breaks.
QStringList GeneratedQueryKeys(QRandomGenerator& rng, const QStringList& extraKeys = {});
// The built-in keys.
QStringList GeneratedKeyPool();

} // namespace kavra::test
