#pragma once

#include "velmar/VelmarExport.h"

class QWidget;

namespace velmar {

// Whether the widget under the mouse pointer is this one (a child over it does not count).
VELMAR_EXPORT bool IsMouseOverWindow(const QWidget* window);

} // namespace velmar
