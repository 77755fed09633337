#pragma once

#include "Picture.h"

namespace tallix {

// The small picture drawn before font names: a page with a folded corner
// bearing a double-T sign, on magenta (the transparent colour).
class TALLIX_EXPORT FontSign {
public:
    static const Picture& picture();

private:
    static QImage draw();
};

} // namespace tallix
