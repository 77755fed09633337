#pragma once

#include "import/ImportPathMap.h"

#include <QCommandLineOption>
#include <QList>

namespace kavra::cli {

struct CommandInput;

// The --map OLD=NEW option of the commands that bring paths of another
// machine in, and its parsed values; throws on one that is not OLD=NEW.
QCommandLineOption PathMapOption();
QList<ImportPathMap::Mapping> PathMappings(const CommandInput& input);

} // namespace kavra::cli
