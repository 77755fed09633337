#pragma once

#include <QString>
#include <QStringList>

namespace kavra {

// A found ZIP game whose image element could not be picked on its own, kept
// for the choice by extension.
struct ZipListing {
    int foundIndex = -1; // in the found games
    QString zipPath;
    QStringList entryNames;
};

} // namespace kavra
