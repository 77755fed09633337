#pragma once

#include "files/FileWrite.h"

namespace kavra {

class AppContext;

// "Start in the couch mode": a line of the couch mode's own settings file
// (the same file its screens keep their settings in), so that Kavra.INI
// keeps the layout other programs and older versions read.
namespace CouchModeStart {

constexpr auto FileName = "CouchMode.ini";
constexpr auto Name = "StartInCouchMode";

bool Read(const AppContext& context);
FileWrite Write(const AppContext& context, bool start);

} // namespace CouchModeStart
} // namespace kavra
