#pragma once

#include <QColor>
#include <QList>
#include <QPointer>
#include <QRegion>
#include <QWidget>

namespace kavra {

class cDIBSection;

// Gives windows the outline of a picture minus one transparent colour.
class cDIBSectionRegion {
public:
    cDIBSectionRegion() = default;
    ~cDIBSectionRegion();
    cDIBSectionRegion(const cDIBSectionRegion&) = delete;
    cDIBSectionRegion& operator=(const cDIBSectionRegion&) = delete;

    void Create(const cDIBSection& image, const QColor& transparent);
    bool Applied(const QWidget* window) const;
    void setApplied(QWidget* window, bool applied);
    int AppliedToCount() const { return static_cast<int>(m_windows.size()); }
    // 1-based; nullptr outside the list.
    QWidget* hWndForIndex(int index) const;
    void Destroy();

    bool hasShape() const { return m_hasShape; }
    const QRegion& shape() const { return m_shape; }

private:
    QRegion m_shape;
    bool m_hasShape = false;
    QList<QPointer<QWidget>> m_windows;
};

} // namespace kavra
