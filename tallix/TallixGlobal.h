#pragma once

#include <QtGlobal>

#if defined(TALLIX_LIBRARY)
#define TALLIX_EXPORT Q_DECL_EXPORT
#else
#define TALLIX_EXPORT Q_DECL_IMPORT
#endif

namespace tallix {

// Library identity, used in error sources and the About box.
inline constexpr const char* LibraryName = "TallixCtl";
inline constexpr const char* LibraryTitle = "Tallix";
inline constexpr const char* LibraryDescription = "Owner-drawn list control";
inline constexpr int VersionMajor = 1;
inline constexpr int VersionMinor = 0;
inline constexpr int VersionRevision = 0;

} // namespace tallix
