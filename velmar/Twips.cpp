#include "velmar/Twips.h"

#include "velmar/Rounding.h"

#include <QWidget>

namespace velmar {

double Twips::PerPixelX(const QWidget* widget)
{
    return 1440.0 / widget->logicalDpiX();
}

double Twips::PerPixelY(const QWidget* widget)
{
    return 1440.0 / widget->logicalDpiY();
}

int Twips::ToPixelsX(const QWidget* widget, double twips)
{
    return RoundHalfEven(twips / PerPixelX(widget));
}

int Twips::ToPixelsY(const QWidget* widget, double twips)
{
    return RoundHalfEven(twips / PerPixelY(widget));
}

} // namespace velmar
