#pragma once

#include "PictavoExport.h"

class QWidget;

namespace pictavo {

// Window geometry is given in twips (1/1440 inch); these convert with the
// screen resolution the widget is shown on, rounding halves to even.
PICTAVO_EXPORT double TwipsPerPixelX(const QWidget* widget);
PICTAVO_EXPORT double TwipsPerPixelY(const QWidget* widget);
PICTAVO_EXPORT int TwipsToPixelsX(double twips, const QWidget* widget);
PICTAVO_EXPORT int TwipsToPixelsY(double twips, const QWidget* widget);

} // namespace pictavo
