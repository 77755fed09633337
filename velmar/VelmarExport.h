#pragma once

#include <QtCore/qglobal.h>

#if defined(VELMAR_LIBRARY)
#define VELMAR_EXPORT Q_DECL_EXPORT
#else
#define VELMAR_EXPORT Q_DECL_IMPORT
#endif
