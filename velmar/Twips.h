#pragma once

#include "velmar/VelmarExport.h"

class QWidget;

namespace velmar {

// Geometry in twips (1/1440 inch) converted with the screen's logical resolution per axis.
class VELMAR_EXPORT Twips
{
public:
    static double PerPixelX(const QWidget* widget);
    static double PerPixelY(const QWidget* widget);
    static int ToPixelsX(const QWidget* widget, double twips);
    static int ToPixelsY(const QWidget* widget, double twips);
};

} // namespace velmar
