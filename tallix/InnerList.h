#pragma once

#include "tallix/TallixGlobal.h"

#include <QAbstractScrollArea>

#include <functional>
#include <memory>

namespace tallix {

class InnerListHost;
struct NewEntry;

// The list window inside the control: texts, order, per-entry data values and heights,
// selection in three modes, sorting and scrolling. It scrolls by whole items and looks at
// the visible ones only, so its cost does not grow with the number of entries; an entry
// added without a height is measured the first time its height is needed. Drawing and
// everything else is asked of its host.
class TALLIX_EXPORT InnerList : public QAbstractScrollArea {
    Q_OBJECT
public:
    enum class Selection { Single, Simple, Extended };

    InnerList(InnerListHost& host, Selection selection, bool sorted, bool dragList, QWidget* parent = nullptr);
    ~InnerList() override;

    Selection selectionMode() const;
    bool isSorted() const;
    bool isDragList() const;

    int count() const;
    // Inserts at `position`, or appends (in sorted order when sorted) for -1. A height of
    // 0 or less leaves the entry unmeasured, with -height handed to the host when it is
    // measured. Returns the new position, or -1 for a position out of range.
    int addEntry(const QString& text, int position, qint64 data, int height);
    // Appends `count` entries made by `make(i)` at the end, with one layout:
    // a fill of a long list costs what storing its entries does. Not for a
    // sorted list, whose entries take their places one by one.
    void appendEntries(int count, const std::function<NewEntry(int)>& make);
    void removeEntry(int position);
    void clear();

    const QString& text(int position) const;
    void setText(int position, const QString& text);
    qint64 data(int position) const;
    void setData(int position, qint64 value);
    // Measures the entry first when it has no height yet.
    int entryHeight(int position) const;
    bool isMeasured(int position) const;
    void setEntryHeight(int position, int height);
    // Measures every entry that has no height yet.
    void measureAll();
    // Heights changed for many entries at once.
    void heightsChanged();

    int currentIndex() const;
    // Single mode: selects the entry (-1 clears). Multiple modes: moves the caret.
    void setCurrentIndex(int position);
    bool isSelected(int position) const;
    void setSelected(int position, bool selected);
    int selectedCount() const;

    int topIndex() const;
    void setTopIndex(int position);
    int horizontalExtent() const;
    void setHorizontalExtent(int extent);

    // Position of the entry under a viewport point, -1 when there is none.
    int entryAt(const QPoint& point) const;
    // Rectangle of a visible entry in viewport coordinates; null when hidden.
    QRect entryRect(int position) const;
    void ensureVisible(int position);
    void updateEntry(int position);

    // First entry after `start` (wrapping) whose text begins with `text`, or equals it
    // when `whole`; letter case ignored. -1 when none.
    int find(const QString& text, bool whole, int start) const;

    // What no entry covers; entries paint every pixel of their own.
    QColor background() const;
    void setBackground(const QColor& color);
    void setPainting(bool on);
    bool isPainting() const;
    void relayout();

    bool isDragging() const;
    int dragTarget() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    int lastTopIndex() const;
    int visibleCountFrom(int top) const;
    int pageDown(int from) const;
    int pageUp(int from) const;
    void selectByClick(int position, Qt::KeyboardModifiers modifiers);
    // Moves the caret as a navigation key does; true when the selection changed.
    bool moveCaret(int position, Qt::KeyboardModifiers modifiers);
    bool processKey(int key, Qt::KeyboardModifiers modifiers, int character);
    bool selectOnly(int position);
    bool selectRange(int from, int to, bool keepOthers);
    void finishDrag(const QPoint& point);
    void trackDrag(const QPoint& point);
    void updateScrollBars();
    int extent() const;

    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace tallix
