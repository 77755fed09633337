#include "windows/shared/ScrollingPage.h"

#include <QScrollArea>

namespace kavra {

QScrollArea* ScrollingPage::Wrap(QWidget* page)
{
    auto* area = new QScrollArea;
    area->setWidget(page);
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Tab moves on to the next control, scrolling it into view, never stops on the area itself.
    area->setFocusPolicy(Qt::NoFocus);
    return area;
}

} // namespace kavra
