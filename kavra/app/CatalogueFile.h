#pragma once

#include <QFlags>

namespace kavra {

// The files that hold the catalogue, the settings and the standing data.
enum class CatalogueFile : unsigned {
    Emulators = 1u << 0,
    Games = 1u << 1,
    TSRs = 1u << 2,
    Groups = 1u << 3,
    Settings = 1u << 4,
    Genres = 1u << 5,
    Countries = 1u << 6,
    Resources = 1u << 7,
};
Q_DECLARE_FLAGS(CatalogueFileSet, CatalogueFile)

inline constexpr CatalogueFileSet AllCatalogueFiles = CatalogueFileSet::fromInt(0xFF);

} // namespace kavra

// Outside the namespace, where they hide no other operator | of Qt's.
Q_DECLARE_OPERATORS_FOR_FLAGS(kavra::CatalogueFileSet)
