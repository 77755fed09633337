#include "Twips.h"

#include <QWidget>
#include <cmath>

namespace pictavo {

namespace {
constexpr double TwipsPerInch = 1440.0;
}

double TwipsPerPixelX(const QWidget* widget)
{
    return TwipsPerInch / widget->logicalDpiX();
}

double TwipsPerPixelY(const QWidget* widget)
{
    return TwipsPerInch / widget->logicalDpiY();
}

int TwipsToPixelsX(double twips, const QWidget* widget)
{
    return static_cast<int>(std::lrint(twips / TwipsPerPixelX(widget)));
}

int TwipsToPixelsY(double twips, const QWidget* widget)
{
    return static_cast<int>(std::lrint(twips / TwipsPerPixelY(widget)));
}

} // namespace pictavo
