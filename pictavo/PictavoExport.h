#pragma once

#include <QtCore/qglobal.h>

#if defined(PICTAVO_LIBRARY)
#define PICTAVO_EXPORT Q_DECL_EXPORT
#else
#define PICTAVO_EXPORT Q_DECL_IMPORT
#endif
