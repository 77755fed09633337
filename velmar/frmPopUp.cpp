#include "velmar/frmPopUp.h"

#include <QKeyEvent>
#include <QListWidget>
#include <QMouseEvent>

namespace velmar {

frmPopUp::frmPopUp(QWidget* parent)
    : QWidget(parent, Qt::Popup | Qt::FramelessWindowHint)
    , m_list(new QListWidget(this))
{
    setObjectName(QStringLiteral("frmPopUp"));
    m_list->setObjectName(QStringLiteral("lstOptions"));
    m_list->setUniformItemSizes(true);
    m_list->viewport()->installEventFilter(this);
    m_list->installEventFilter(this);
    connect(m_list, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { Choose(m_list->row(item)); });
}

void frmPopUp::Choose(int row)
{
    hide();
    Q_EMIT ListIndexChanged(row);
}

bool frmPopUp::eventFilter(QObject* watched, QEvent* event)
{
    const bool rightRelease = event->type() == QEvent::MouseButtonRelease
                              && static_cast<QMouseEvent*>(event)->button() == Qt::RightButton;
    const bool listLostFocus = watched == m_list && event->type() == QEvent::FocusOut;
    if ((rightRelease || listLostFocus) && isVisible())
        hide();
    return QWidget::eventFilter(watched, event);
}

void frmPopUp::keyReleaseEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape)
        hide();
    QWidget::keyReleaseEvent(event);
}

void frmPopUp::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (m_fitting)
        return;
    m_fitting = true;
    m_list->setGeometry(rect());
    // The list shows whole rows only; the pop-up takes the list's height.
    const int row = m_list->sizeHintForRow(0);
    if (row > 0) {
        const int frame = 2 * m_list->frameWidth();
        const int rows = qMax(1, (height() - frame) / row);
        m_list->resize(width(), rows * row + frame);
        resize(width(), m_list->height());
    }
    m_fitting = false;
}

} // namespace velmar
