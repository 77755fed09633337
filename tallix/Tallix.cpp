#include "tallix/Tallix.h"

#include "tallix/FrameControl.h"
#include "tallix/InnerList.h"
#include "tallix/ItemPainter.h"
#include "tallix/TallixError.h"
#include "tallix/TallixPrivate.h"

#include <QApplication>
#include <QDrag>
#include <QDropEvent>
#include <QMessageBox>
#include <QMimeData>
#include <QVBoxLayout>

namespace tallix {

namespace {
const QString ClassName = QStringLiteral("Tallix");
}

TallixPrivate::TallixPrivate(Tallix& control)
    : q(control)
    , painter(std::make_unique<ItemPainter>(*this))
{
}

TallixPrivate::~TallixPrivate() = default;

void TallixPrivate::raiseError(qint32 number, const QString& member, const QString& description) const
{
    throw TallixError(number, TallixError::SourceOf(ClassName, member), description);
}

void TallixPrivate::checkIndex(int index, const QString& member, bool allowAll) const
{
    if (allowAll && index == -1)
        return;
    if (index < 0 || index >= q.ListCount())
        raiseError(TallixError::SubscriptOutOfRange, member);
}

void TallixPrivate::createInnerList()
{
    static const InnerList::Selection modes[] = {InnerList::Selection::Single, InnerList::Selection::Simple,
                                                 InnerList::Selection::Extended};
    records.clear();
    records.shrink_to_fit();
    owedWidths.clear();
    widestItem = -1;
    newIndex = -1;
    mouseIndex = -1;
    if (list) {
        // A host may change the selection mode from an event the old list is still
        // raising, so the old list goes once that has returned.
        q.layout()->removeWidget(list);
        list->hide();
        list->deleteLater();
    }
    list = new InnerList(*this, modes[settings.MultipleSelect], settings.Sorted, settings.AllowItemDrag, &q);
    list->setFont(q.font());
    list->setPainting(redraw);
    list->setVisible(redraw);
    q.layout()->addWidget(list);
    q.setFocusProxy(list);
    applyBorder();
    applyColors();
}

void TallixPrivate::repaintItems()
{
    if (!redraw)
        return;
    resolveImageList();
    list->relayout();
}

void TallixPrivate::fontChanged()
{
    // What was owed under the old font is measured with it, as if done when added.
    settleMeasurements();
    measureFont = q.font();
    measureMetrics.reset();
    list->setFont(q.font());
    repaintItems();
}

const QFontMetrics& TallixPrivate::metrics() const
{
    if (!measureMetrics)
        measureMetrics.emplace(measureFont);
    return *measureMetrics;
}

void TallixPrivate::drawEntry(QPainter& dest, int position, const QRect& rect, bool selected, bool focus)
{
    painter->Draw(dest, position, rect, selected, focus);
}

Tallix::Tallix(QWidget* parent)
    : QWidget(parent)
    , d(std::make_unique<TallixPrivate>(*this))
{
    setFocusPolicy(Qt::StrongFocus);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    d->measureFont = font();
    d->createInnerList();
}

Tallix::~Tallix()
{
    // The inner list calls back into this control while it goes.
    delete d->list;
    d->list = nullptr;
}

InnerList* Tallix::hWnd() const
{
    return d->list;
}

void Tallix::Clear()
{
    d->list->clear();
    d->records.clear();
    d->records.shrink_to_fit();
    d->owedWidths.clear();
    d->widestItem = -1;
    d->newIndex = -1;
}

void Tallix::Refresh()
{
    if (!d->redraw)
        return;
    d->resolveImageList();
    d->list->relayout();
    if (d->settings.Style >= tqasStandardColors) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        Clear();
        try {
            d->fillForStyle();
        } catch (...) {
            QApplication::restoreOverrideCursor();
            throw;
        }
        QApplication::restoreOverrideCursor();
    }
    d->list->relayout();
}

void Tallix::setRedraw(bool value)
{
    d->redraw = value;
    d->list->setPainting(value);
    d->list->setVisible(value);
}

bool Tallix::Redraw() const
{
    return d->redraw;
}

QString Tallix::VersionText()
{
    QString text = QStringLiteral("%1.%2").arg(VersionMajor).arg(VersionMinor);
    if (VersionRevision != 0)
        text += QStringLiteral(".%1").arg(VersionRevision);
    return text;
}

void Tallix::About()
{
    QMessageBox::about(this, QStringLiteral("About %1").arg(QLatin1String(LibraryTitle)),
                       QStringLiteral("%1 %2\n\n%3")
                           .arg(QLatin1String(LibraryTitle), VersionText(), QLatin1String(LibraryDescription)));
}

void Tallix::OLEDrag()
{
    auto* mime = new QMimeData;
    Qt::DropActions allowed = Qt::CopyAction | Qt::MoveAction;
    Q_EMIT OLEStartDrag(mime, allowed);
    Q_EMIT OLESetData(mime);
    auto* drag = new QDrag(this);
    drag->setMimeData(mime);
    Qt::DropAction effect = drag->exec(allowed);
    Q_EMIT OLECompleteDrag(effect);
}

// ---- widget events ------------------------------------------------------------------

void Tallix::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (d->redraw)
        d->list->relayout();
}

void Tallix::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (!d->list)
        return;
    if (event->type() == QEvent::EnabledChange) {
        d->applyColors();
        d->repaintItems();
    } else if (event->type() == QEvent::FontChange) {
        d->fontChanged();
    }
}

void Tallix::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    d->list->setFocus(event->reason());
}

void Tallix::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    d->resolveImageList();
}

void Tallix::dragEnterEvent(QDragEnterEvent* event)
{
    Q_EMIT OLEDragOver(event);
}

void Tallix::dragMoveEvent(QDragMoveEvent* event)
{
    Q_EMIT OLEDragOver(event);
    Q_EMIT OLEGiveFeedback(event->dropAction());
}

void Tallix::dropEvent(QDropEvent* event)
{
    Q_EMIT OLEDragDrop(event);
}

} // namespace tallix
