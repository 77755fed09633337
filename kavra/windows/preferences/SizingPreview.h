#pragma once

#include <QPixmap>

namespace kavra {

// The sample pictures the preferences show for the picture sizing options:
// a picture kept at its size, stretched to the box, or fitted keeping its
// proportions. Drawn here, at the screen's pixel ratio.
class SizingPreview {
public:
    static constexpr int Width = 114;
    static constexpr int Height = 89;

    // The sample for sizing option `option` (0 to 4).
    static QPixmap Picture(int option, qreal devicePixelRatio);
};

} // namespace kavra
