#include "shell/ScreenSizing.h"

#include <QtMath>

namespace kavra {

void ScreenSizing::setHeight(qreal height)
{
    if (height <= 0 || qFuzzyCompare(height, m_height))
        return;
    m_height = height;
    Q_EMIT changed();
}

int ScreenSizing::Scaled(qreal at1080, qreal screenHeight)
{
    return qRound(at1080 * screenHeight / ReferenceHeight);
}

} // namespace kavra
