#pragma once

class QScrollArea;
class QWidget;

namespace kavra {

// A page of a tabbed window that scrolls when the window is too small for it
// (a small screen, large fonts), so no control is ever out of reach.
class ScrollingPage {
public:
    static QScrollArea* Wrap(QWidget* page);
};

} // namespace kavra
