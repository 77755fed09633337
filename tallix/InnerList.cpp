#include "tallix/InnerList.h"

#include "tallix/EntryStore.h"
#include "tallix/InnerListHost.h"

#include <widgetkit/InputCodes.h>

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>

namespace tallix {

namespace {
constexpr int MinimumHeight = 1;

bool isShift(Qt::KeyboardModifiers m)
{
    return m & Qt::ShiftModifier;
}

bool isControl(Qt::KeyboardModifiers m)
{
    return m & Qt::ControlModifier;
}

} // namespace

struct InnerList::Private {
    Private(InnerListHost& h, Selection s, bool sort, bool drag) : host(h), selection(s), sorted(sort), dragList(drag) {}

    InnerListHost& host;
    Selection selection;
    bool sorted;
    bool dragList;
    EntryStore entries;
    // Entries still without a height.
    int unmeasured = 0;
    int current = -1;
    int anchor = -1;
    int top = 0;
    int hOffset = 0;
    int extent = 0;
    bool painting = true;
    bool layoutPending = false;
    QColor background = Qt::white;

    bool dragArmed = false;
    bool dragging = false;
    int dragSource = -1;
    int dragTarget = -1;
    QPoint pressPoint;
};

InnerList::InnerList(InnerListHost& host, Selection selection, bool sorted, bool dragList, QWidget* parent)
    : QAbstractScrollArea(parent)
    , d(std::make_unique<Private>(host, selection, sorted, dragList))
{
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setMouseTracking(true);
    // The entries and the background below them paint the whole viewport:
    // it is not filled first only to be painted over.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    verticalScrollBar()->setSingleStep(1);
    const auto userScroll = [this](QScrollBar* bar, Qt::Orientation orientation) {
        // The slider position is already moved when the action is reported.
        bar->setValue(bar->sliderPosition());
        d->host.scrolled(orientation);
    };
    connect(verticalScrollBar(), &QScrollBar::actionTriggered, this,
            [this, userScroll] { userScroll(verticalScrollBar(), Qt::Vertical); });
    connect(horizontalScrollBar(), &QScrollBar::actionTriggered, this,
            [this, userScroll] { userScroll(horizontalScrollBar(), Qt::Horizontal); });
}

InnerList::~InnerList() = default;

InnerList::Selection InnerList::selectionMode() const
{
    return d->selection;
}

bool InnerList::isSorted() const
{
    return d->sorted;
}

bool InnerList::isDragList() const
{
    return d->dragList;
}

int InnerList::count() const
{
    return d->entries.size();
}

int InnerList::currentIndex() const
{
    return d->current;
}

int InnerList::topIndex() const
{
    return d->top;
}

bool InnerList::isPainting() const
{
    return d->painting;
}

bool InnerList::isDragging() const
{
    return d->dragging;
}

int InnerList::dragTarget() const
{
    return d->dragTarget;
}

const QString& InnerList::text(int position) const
{
    return d->entries.text(position);
}

qint64 InnerList::data(int position) const
{
    return d->entries.at(position).data;
}

void InnerList::setData(int position, qint64 value)
{
    d->entries.at(position).data = value;
}

int InnerList::entryHeight(int position) const
{
    const ListEntry& entry = d->entries.at(position);
    if (entry.height <= 0) {
        entry.height = qMax(MinimumHeight, d->host.measureEntry(position, -entry.height));
        --d->unmeasured;
    }
    return entry.height;
}

bool InnerList::isMeasured(int position) const
{
    return d->entries.at(position).height > 0;
}

void InnerList::measureAll()
{
    if (d->unmeasured == 0)
        return;
    for (int i = 0; i < count() && d->unmeasured > 0; ++i)
        entryHeight(i);
}

int InnerList::horizontalExtent() const
{
    return extent();
}

int InnerList::extent() const
{
    d->host.settleExtent();
    return d->extent;
}

int InnerList::addEntry(const QString& text, int position, qint64 value, int height)
{
    if (position < -1 || position > count())
        return -1;
    if (position == -1)
        position = d->sorted ? d->entries.upperBound(text) : count();
    d->entries.insert(position, NewEntry{text, value, height});
    if (height <= 0)
        ++d->unmeasured;
    if (d->current >= position)
        ++d->current;
    if (d->anchor >= position)
        ++d->anchor;
    relayout();
    return position;
}

void InnerList::appendEntries(int count, const std::function<NewEntry(int)>& make)
{
    Q_ASSERT(!d->sorted);
    d->entries.append(count, [&](int i) {
        NewEntry entry = make(i);
        if (entry.height <= 0)
            ++d->unmeasured;
        return entry;
    });
    relayout();
}

void InnerList::removeEntry(int position)
{
    if (!isMeasured(position))
        --d->unmeasured;
    d->entries.remove(position);
    if (d->current == position)
        d->current = d->selection == Selection::Single ? -1 : qMin(position, count() - 1);
    else if (d->current > position)
        --d->current;
    if (d->anchor >= position)
        d->anchor = qMax(-1, d->anchor - 1);
    relayout();
}

void InnerList::clear()
{
    d->entries.clear();
    d->unmeasured = 0;
    d->current = -1;
    d->anchor = -1;
    d->top = 0;
    d->extent = 0;
    relayout();
}

void InnerList::setText(int position, const QString& text)
{
    d->entries.setText(position, text);
    updateEntry(position);
}

void InnerList::setEntryHeight(int position, int height)
{
    if (!isMeasured(position))
        --d->unmeasured;
    d->entries.at(position).height = qMax(MinimumHeight, height);
    relayout();
}

void InnerList::heightsChanged()
{
    relayout();
}

void InnerList::setCurrentIndex(int position)
{
    if (position < -1 || position >= count())
        return;
    d->current = position;
    if (position >= 0) {
        d->anchor = position;
        ensureVisible(position);
    }
    viewport()->update();
}

bool InnerList::isSelected(int position) const
{
    if (d->selection == Selection::Single)
        return position == d->current && position >= 0;
    return d->entries.at(position).selected;
}

void InnerList::setSelected(int position, bool selected)
{
    if (d->selection == Selection::Single) {
        if (selected)
            d->current = position;
        else if (d->current == position)
            d->current = -1;
    } else {
        d->entries.at(position).selected = selected;
    }
    updateEntry(position);
}

int InnerList::selectedCount() const
{
    if (d->selection == Selection::Single)
        return d->current >= 0 ? 1 : 0;
    int n = 0;
    d->entries.forEach([&n](int, const ListEntry& e) { n += e.selected ? 1 : 0; });
    return n;
}

int InnerList::visibleCountFrom(int top) const
{
    const int height = viewport()->height();
    int y = 0;
    int n = 0;
    for (int i = top; i < count() && y < height; ++i, ++n)
        y += entryHeight(i);
    // A partly shown last entry does not count as a whole one.
    return (y > height && n > 1) ? n - 1 : qMax(1, n);
}

int InnerList::lastTopIndex() const
{
    const int height = viewport()->height();
    int y = 0;
    int top = count();
    while (top > 0 && y + entryHeight(top - 1) <= height)
        y += entryHeight(--top);
    return qMin(top, qMax(0, count() - 1));
}

void InnerList::setTopIndex(int position)
{
    updateScrollBars();
    const int top = qBound(0, position, lastTopIndex());
    if (top == d->top)
        return;
    verticalScrollBar()->setValue(top);
    d->top = top;
    viewport()->update();
}

void InnerList::setHorizontalExtent(int extent)
{
    extent = qMax(0, extent);
    if (extent == d->extent)
        return;
    d->extent = extent;
    relayout();
}

int InnerList::entryAt(const QPoint& point) const
{
    if (point.y() < 0 || point.y() >= viewport()->height())
        return -1;
    int y = 0;
    for (int i = d->top; i < count() && y < viewport()->height(); ++i) {
        const int h = entryHeight(i);
        if (point.y() < y + h)
            return i;
        y += h;
    }
    return -1;
}

QRect InnerList::entryRect(int position) const
{
    if (position < d->top || position >= count())
        return {};
    int y = 0;
    for (int i = d->top; i < position && y < viewport()->height(); ++i)
        y += entryHeight(i);
    if (y >= viewport()->height())
        return {};
    return QRect(-d->hOffset, y, qMax(viewport()->width(), extent()), entryHeight(position));
}

void InnerList::ensureVisible(int position)
{
    if (position < 0 || position >= count())
        return;
    if (position < d->top) {
        setTopIndex(position);
        return;
    }
    const int shown = visibleCountFrom(d->top);
    if (position < d->top + shown)
        return;
    // Bring the entry to the bottom edge.
    int y = 0;
    int top = position + 1;
    while (top > 0 && y + entryHeight(top - 1) <= viewport()->height())
        y += entryHeight(--top);
    setTopIndex(qMin(top, position));
}

void InnerList::updateEntry(int position)
{
    if (!d->painting)
        return;
    const QRect r = entryRect(position);
    if (!r.isNull())
        viewport()->update(r);
}

int InnerList::find(const QString& text, bool whole, int start) const
{
    const int n = count();
    if (n == 0)
        return -1;
    const int first = (start < 0 || start >= n) ? 0 : start + 1;
    for (int k = 0; k < n; ++k) {
        const int i = (first + k) % n;
        const QString& t = d->entries.text(i);
        const bool match = whole ? t.compare(text, Qt::CaseInsensitive) == 0
                                 : t.startsWith(text, Qt::CaseInsensitive);
        if (match)
            return i;
    }
    return -1;
}

QColor InnerList::background() const
{
    return d->background;
}

void InnerList::setBackground(const QColor& color)
{
    d->background = color;
    viewport()->update();
}

void InnerList::setPainting(bool on)
{
    d->painting = on;
    viewport()->setUpdatesEnabled(on);
    if (on)
        relayout();
}

void InnerList::relayout()
{
    if (!d->painting || d->layoutPending)
        return;
    // Scroll bars and repainting are worked out once per batch of changes
    // (a fill of many entries), not once per entry.
    d->layoutPending = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            updateScrollBars();
            viewport()->update();
        },
        Qt::QueuedConnection);
}

void InnerList::updateScrollBars()
{
    d->layoutPending = false;
    const int last = lastTopIndex();
    // The range changes are not hidden from the scroll area: it shows and hides the bars
    // as they need (a clamped value only moves the top as the lines below would).
    QScrollBar* v = verticalScrollBar();
    v->setRange(0, last);
    v->setPageStep(visibleCountFrom(d->top));
    if (d->top > last) {
        d->top = last;
        viewport()->update();
    }
    v->setValue(d->top);
    QScrollBar* h = horizontalScrollBar();
    h->setRange(0, qMax(0, extent() - viewport()->width()));
    h->setPageStep(qMax(1, viewport()->width()));
    h->setSingleStep(qMax(1, fontMetrics().averageCharWidth()));
    d->hOffset = h->value();
}

void InnerList::scrollContentsBy(int, int)
{
    d->top = verticalScrollBar()->value();
    d->hOffset = horizontalScrollBar()->value();
    viewport()->update();
}

void InnerList::paintEvent(QPaintEvent* event)
{
    QPainter painter(viewport());
    const int height = viewport()->height();
    const bool focused = hasFocus();
    int y = 0;
    for (int i = d->top; i < count() && y < height; ++i) {
        const QRect rect(-d->hOffset, y, qMax(viewport()->width(), extent()), entryHeight(i));
        // Only the entries asked for are drawn again (one whose state changed).
        if (!event->region().intersects(rect)) {
            y += rect.height();
            continue;
        }
        painter.save();
        painter.setClipRect(rect);
        d->host.drawEntry(painter, i, rect, isSelected(i), focused && i == d->current);
        painter.restore();
        y += rect.height();
    }
    if (y < height)
        painter.fillRect(QRect(0, y, viewport()->width(), height - y), d->background);
    if (d->dragging && d->dragTarget >= 0) {
        // Insertion mark before the entry under the pointer.
        const QRect r = entryRect(d->dragTarget);
        if (!r.isNull())
            painter.fillRect(QRect(0, r.top(), viewport()->width(), 2), palette().color(QPalette::Text));
    }
}

void InnerList::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    updateScrollBars();
}

bool InnerList::selectOnly(int position)
{
    bool changed = false;
    d->entries.forEach([&](int i, ListEntry& e) {
        const bool want = i == position;
        if (e.selected != want) {
            e.selected = want;
            changed = true;
        }
    });
    return changed;
}

bool InnerList::selectRange(int from, int to, bool keepOthers)
{
    const int lo = qMin(from, to);
    const int hi = qMax(from, to);
    bool changed = false;
    d->entries.forEach([&](int i, ListEntry& e) {
        const bool inside = i >= lo && i <= hi;
        const bool want = inside || (keepOthers && e.selected);
        if (e.selected != want) {
            e.selected = want;
            changed = true;
        }
    });
    return changed;
}

void InnerList::selectByClick(int position, Qt::KeyboardModifiers modifiers)
{
    switch (d->selection) {
    case Selection::Single: d->current = position; break;
    case Selection::Simple:
        d->entries.at(position).selected = !d->entries.at(position).selected;
        d->current = position;
        break;
    case Selection::Extended:
        if (isShift(modifiers) && d->anchor >= 0) {
            selectRange(d->anchor, position, isControl(modifiers));
        } else if (isControl(modifiers)) {
            d->entries.at(position).selected = !d->entries.at(position).selected;
            d->anchor = position;
        } else {
            selectOnly(position);
            d->anchor = position;
        }
        d->current = position;
        break;
    }
    if (d->selection != Selection::Extended || !isShift(modifiers))
        d->anchor = position;
    viewport()->update();
    d->host.selectionChanged();
}

void InnerList::mousePressEvent(QMouseEvent* event)
{
    d->host.mouseMessage(InnerListHost::MouseKind::Press, *event);
    const int position = entryAt(event->position().toPoint());
    if (position < 0)
        return;
    selectByClick(position, event->modifiers());
    d->dragArmed = d->dragList && event->button() == Qt::LeftButton;
    d->dragSource = position;
    d->pressPoint = event->position().toPoint();
}

void InnerList::mouseMoveEvent(QMouseEvent* event)
{
    d->host.mouseMessage(InnerListHost::MouseKind::Move, *event);
    const QPoint point = event->position().toPoint();
    if (d->dragging) {
        trackDrag(point);
        return;
    }
    if (d->dragArmed && (point - d->pressPoint).manhattanLength() >= QApplication::startDragDistance()) {
        d->dragArmed = false;
        d->dragTarget = -1;
        d->dragging = d->host.dragStart(d->dragSource);
        if (d->dragging)
            trackDrag(point);
        return;
    }
    // Single selection follows the pointer while the left button is held.
    if (d->selection == Selection::Single && !d->dragList && (event->buttons() & Qt::LeftButton)) {
        const int position = entryAt(point);
        if (position >= 0 && position != d->current) {
            d->current = position;
            viewport()->update();
            d->host.selectionChanged();
        }
    }
}

void InnerList::trackDrag(const QPoint& point)
{
    // Above or below the list: scroll towards the pointer.
    if (point.y() < 0)
        setTopIndex(d->top - 1);
    else if (point.y() >= viewport()->height())
        setTopIndex(d->top + 1);
    const int target = entryAt(point);
    if (target == d->dragTarget)
        return;
    d->dragTarget = target;
    viewport()->update();
    if (target >= 0)
        d->host.dragOver(target);
}

void InnerList::finishDrag(const QPoint& point)
{
    d->dragging = false;
    const int target = entryAt(point);
    const int source = d->dragSource;
    d->dragTarget = -1;
    viewport()->update();
    if (target < 0)
        d->host.dragCancelled();
    else if (target != source)
        d->host.dragDropped(source, target);
}

void InnerList::mouseReleaseEvent(QMouseEvent* event)
{
    d->dragArmed = false;
    if (d->dragging)
        finishDrag(event->position().toPoint());
    d->host.mouseMessage(InnerListHost::MouseKind::Release, *event);
}

void InnerList::mouseDoubleClickEvent(QMouseEvent* event)
{
    d->host.mouseMessage(InnerListHost::MouseKind::DoubleClick, *event);
}

int InnerList::pageDown(int from) const
{
    return qMin(count() - 1, from + qMax(1, visibleCountFrom(qMax(0, from)) - 1));
}

int InnerList::pageUp(int from) const
{
    const int height = viewport()->height();
    int y = 0;
    int i = from;
    while (i > 0 && y + entryHeight(i - 1) <= height)
        y += entryHeight(--i);
    return qMax(0, qMin(i + 1, from - 1));
}

bool InnerList::moveCaret(int position, Qt::KeyboardModifiers modifiers)
{
    position = qBound(0, position, count() - 1);
    bool changed = false;
    switch (d->selection) {
    case Selection::Single:
        changed = position != d->current;
        d->current = position;
        d->anchor = position;
        break;
    case Selection::Simple: d->current = position; break;
    case Selection::Extended:
        if (isShift(modifiers)) {
            if (d->anchor < 0)
                d->anchor = position;
            changed = selectRange(d->anchor, position, isControl(modifiers));
        } else if (!isControl(modifiers)) {
            changed = selectOnly(position);
            d->anchor = position;
        }
        d->current = position;
        break;
    }
    ensureVisible(position);
    viewport()->update();
    return changed;
}

bool InnerList::processKey(int key, Qt::KeyboardModifiers modifiers, int character)
{
    if (count() == 0)
        return false;
    const int caret = qMax(0, d->current);
    switch (key) {
    case Qt::Key_Up: return moveCaret(d->current < 0 ? 0 : caret - 1, modifiers);
    case Qt::Key_Down: return moveCaret(d->current < 0 ? 0 : caret + 1, modifiers);
    case Qt::Key_PageDown: return moveCaret(pageDown(caret), modifiers);
    case Qt::Key_PageUp: return moveCaret(pageUp(caret), modifiers);
    case Qt::Key_Home: return moveCaret(0, modifiers);
    case Qt::Key_End: return moveCaret(count() - 1, modifiers);
    default: break;
    }
    const bool toggles = d->selection == Selection::Simple
        || (d->selection == Selection::Extended && isControl(modifiers));
    if (character == ' ' && toggles && d->current >= 0) {
        ListEntry& e = d->entries.at(d->current);
        e.selected = !e.selected;
        d->anchor = d->current;
        updateEntry(d->current);
        return true;
    }
    if (character <= ' ')
        return false;
    // Type-ahead: the next entry starting with the character.
    const int found = find(QString(QChar(character)), false, d->current);
    return found >= 0 && moveCaret(found, modifiers & ~Qt::ShiftModifier);
}

void InnerList::keyPressEvent(QKeyEvent* event)
{
    int key = event->key();
    int shift = widgetkit::InputCodes::Shift(event->modifiers());
    d->host.keyDown(key, shift);
    if (key == 0)
        return;
    if (d->dragging && key == Qt::Key_Escape) {
        d->dragging = false;
        d->dragTarget = -1;
        viewport()->update();
        d->host.dragCancelled();
        return;
    }
    int character = event->text().isEmpty() ? 0 : event->text().at(0).unicode();
    if (character != 0)
        d->host.keyPress(character);
    if (processKey(key, widgetkit::InputCodes::Modifiers(shift), character))
        d->host.selectionChanged();
    if (character != 0)
        d->host.characterHandled(character);
}

void InnerList::keyReleaseEvent(QKeyEvent* event)
{
    int key = event->key();
    int shift = widgetkit::InputCodes::Shift(event->modifiers());
    d->host.keyUp(key, shift);
}

void InnerList::focusInEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusInEvent(event);
    viewport()->update();
}

void InnerList::focusOutEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusOutEvent(event);
    viewport()->update();
}

} // namespace tallix
