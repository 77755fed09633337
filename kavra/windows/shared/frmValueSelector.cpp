#include "windows/shared/frmValueSelector.h"

#include "catalogue/ParameterRecord.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QSlider>
#include <QStyle>
#include <cmath>

namespace kavra {

namespace {
constexpr int ListRowsBeforeScrolling = 5;
constexpr int SelectorWidth = 220;
constexpr int SelectorHeight = 150;

int Hundredths(float value)
{
    return int(std::lround(double(value) * 100.0));
}
} // namespace

frmValueSelector::frmValueSelector(const ParameterRecord& parameter, const QString& valueText, QWidget* parent)
    : QDialog(parent, Qt::Popup)
{
    setObjectName(QStringLiteral("frmValueSelector"));
    resize(SelectorWidth, SelectorHeight);
    m_slider = new QSlider(Qt::Horizontal, this);
    m_slider->setObjectName(QStringLiteral("sldValue"));
    m_slider->setGeometry(8, 8, SelectorWidth - 16, 24);
    m_value = new QLineEdit(this);
    m_value->setObjectName(QStringLiteral("txtValue"));
    m_value->setReadOnly(true);
    m_value->setFocusPolicy(Qt::NoFocus);
    m_value->setGeometry(8, 40, SelectorWidth - 16, 24);
    m_ok = new QPushButton(QStringLiteral("&OK"), this);
    m_ok->setObjectName(QStringLiteral("cmdOK"));
    m_ok->setGeometry(SelectorWidth - 88, 72, 80, 26);
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("lstValues"));
    m_list->setGeometry(0, 0, SelectorWidth, SelectorHeight);
    connect(m_ok, &QPushButton::clicked, this, &frmValueSelector::Accept);
    connect(m_slider, &QSlider::valueChanged, this, &frmValueSelector::SetValueCaption);
    // One click chooses, as in any drop-down list.
    connect(m_list, &QListWidget::itemClicked, this, &frmValueSelector::Accept);
    for (QObject* watched : {static_cast<QObject*>(m_list), static_cast<QObject*>(m_list->viewport()),
                             static_cast<QObject*>(m_slider)})
        watched->installEventFilter(this);

    m_range = parameter.bytAdvancedKind == advancedkindRange;
    if (m_range)
        SetUpRange(parameter, valueText);
    else
        SetUpDistinctSet(parameter, valueText);
}

void frmValueSelector::SetUpRange(const ParameterRecord& parameter, const QString& valueText)
{
    m_floatingPoint = parameter.bytValueKind == valuekindFloatingPoint;
    const auto scaled = [this](float value) { return m_floatingPoint ? Hundredths(value) : int(std::lround(value)); };
    m_slider->setRange(scaled(parameter.sngMinimum), scaled(parameter.sngMaximum));
    m_slider->setValue(scaled(parameter.sngDefault));
    m_slider->setPageStep(qMax(1, scaled(parameter.sngLargeIncrement)));
    m_slider->setSingleStep(qMax(1, scaled(parameter.sngSmallIncrement)));
    bool numeric = false;
    const double current = valueText.trimmed().toDouble(&numeric);
    if (numeric)
        m_slider->setValue(int(std::lround(current)));
    m_rangeText = parameter.strRangeParameter;
    m_list->hide();
    SetValueCaption();
    // The keys move the slider: arrows, Page Up and Down, Home and End.
    m_slider->setFocusPolicy(Qt::StrongFocus);
    setFocusProxy(m_slider);
    m_ok->setAutoDefault(false);
}

void frmValueSelector::SetUpDistinctSet(const ParameterRecord& parameter, const QString& valueText)
{
    for (const ParameterOption& option : parameter.Options) {
        if (!option.strDescription.isEmpty() || !option.strValue.isEmpty())
            m_list->addItem(option.strDescription);
    }
    bool numeric = false;
    const int current = valueText.trimmed().toInt(&numeric);
    if (numeric && current >= 0 && current < parameter.Options.size()) {
        const QString wanted = parameter.Options[current].strValue;
        for (int row = 0; row < m_list->count(); ++row) {
            if (parameter.Options[row].strValue.compare(wanted, Qt::CaseInsensitive) == 0) {
                m_list->setCurrentRow(row);
                break;
            }
        }
    }
    m_slider->hide();
    m_value->hide();
    m_ok->hide();
    setFocusProxy(m_list);
    ResizeForm();
}

void frmValueSelector::ResizeForm()
{
    const int rowHeight = qMax(1, m_list->sizeHintForRow(0));
    const int needed = m_list->count() * rowHeight + 8;
    const int height = qMin(SelectorHeight, needed);
    const QFontMetrics metrics(m_list->font());
    int widest = 0;
    for (int row = 0; row < m_list->count(); ++row)
        widest = qMax(widest, metrics.horizontalAdvance(m_list->item(row)->text()));
    int width = 2 * m_list->frameWidth() + widest + metrics.horizontalAdvance(u'W');
    if (m_list->count() > ListRowsBeforeScrolling)
        width += style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    const int right = x() + this->width();
    setFixedSize(width, height);
    m_list->setGeometry(0, 0, width, height);
    move(right - width, y());
}

void frmValueSelector::SetValueCaption()
{
    const int position = m_slider->value();
    const QString value = m_floatingPoint ? QString::number(position / 100.0, 'f', 2) : QString::number(position);
    m_value->setText(m_rangeText + u' ' + value);
}

QString frmValueSelector::ValueCaption() const
{
    return m_value->text();
}

QString frmValueSelector::Value() const
{
    if (m_range)
        return QString::number(m_slider->value());
    return m_list->currentRow() < 0 ? QString() : QString::number(m_list->currentRow());
}

void frmValueSelector::Accept()
{
    if (!m_range && m_list->currentRow() < 0)
        return;
    m_useValue = true;
    accept();
}

void frmValueSelector::PlaceBelow(const QPoint& screenRightBottom)
{
    move(screenRightBottom.x() - width(), screenRightBottom.y());
}

void frmValueSelector::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (QWidget* keys = focusProxy())
        keys->setFocus(Qt::PopupFocusReason);
}

void frmValueSelector::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        reject();
        return;
    }
    QDialog::keyPressEvent(event);
}

void frmValueSelector::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::RightButton) {
        reject();
        return;
    }
    QDialog::mousePressEvent(event);
}

bool frmValueSelector::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            Accept();
            return true;
        }
        if (key == Qt::Key_Escape) {
            reject();
            return true;
        }
    }
    if (event->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
        reject();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace kavra
