#include "velmar/MultiItemEdit.h"

#include "velmar/PowerLabel.h"
#include "velmar/Twips.h"
#include "velmar/frmEdit.h"

#include <QEvent>
#include <QKeyEvent>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>

namespace velmar {

namespace {

constexpr int kButtonWidth = 1335; // twips
constexpr int kButtonHeight = 375;
constexpr int kListTop = 240;
constexpr int kListBottomGap = 735;

} // namespace

MultiItemEdit::MultiItemEdit(QWidget* parent)
    : QWidget(parent)
    , m_title(new PowerLabel(this))
    , m_list(new QListWidget(this))
    , m_add(MakeButton(tr("&Add"), QStringLiteral("cmdAddItem")))
    , m_edit(MakeButton(tr("&Edit"), QStringLiteral("cmdEditItem")))
    , m_delete(MakeButton(tr("&Delete"), QStringLiteral("cmdDeleteItem")))
{
    m_title->setObjectName(QStringLiteral("pwlTitle"));
    m_title->setTextStyle(PowerLabel::textstyleTopLeft);
    m_title->setLineStyle(PowerLabel::linestyleCenteredAroundText);
    m_title->lower();
    m_list->setObjectName(QStringLiteral("lstData"));
    m_list->installEventFilter(this);
    connect(m_add, &QPushButton::clicked, this, &MultiItemEdit::OnAdd);
    connect(m_edit, &QPushButton::clicked, this, &MultiItemEdit::OnEdit);
    connect(m_delete, &QPushButton::clicked, this, &MultiItemEdit::OnDelete);
    connect(m_list, &QListWidget::itemDoubleClicked, this, &MultiItemEdit::OnEdit);
    connect(m_list, &QListWidget::itemSelectionChanged, this, &MultiItemEdit::UpdateButtons);
    ApplyFont();
    UpdateButtons();
}

QPushButton* MultiItemEdit::MakeButton(const QString& caption, const QString& name)
{
    auto* button = new QPushButton(caption, this);
    button->setObjectName(name);
    return button;
}

void MultiItemEdit::InitNewControl(const QString& name)
{
    setCaption(name);
    m_addItemMessage = tr("Enter a value for the new item");
    m_editItemMessage = tr("Edit value:");
    m_removeItemMessage = tr("Are you sure you want to remove this item?");
}

QString MultiItemEdit::caption() const
{
    return m_title->caption();
}

void MultiItemEdit::setCaption(const QString& caption)
{
    m_title->setCaption(caption);
}

void MultiItemEdit::setData(const QStringList& values)
{
    // The array always holds at least index 0.
    m_data = values.isEmpty() ? QStringList{QString()} : values;
    RebuildList();
}

QString MultiItemEdit::AskValue(const QString& prompt, const QString& defaultValue)
{
    frmEdit input(this);
    input.setWindowTitle(windowTitle());
    input.setInputCaption(prompt);
    input.setValue(defaultValue);
    input.exec();
    return input.cancelled() ? QString() : input.value();
}

bool MultiItemEdit::ConfirmRemove(const QString& message)
{
    return QMessageBox::question(this, QString(), message, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

void MultiItemEdit::OnAdd()
{
    if (m_editMode == edmExternalEditing) {
        Q_EMIT AddItem();
        return;
    }
    const QString value = AskValue(m_addItemMessage, QString());
    if (value.isEmpty())
        return;
    if (!m_data.first().isEmpty())
        m_data.append(QString());
    m_data.last() = value;
    const int index = int(m_data.size()) - 1;
    Q_EMIT ItemAdded(index);
    AppendEntry(value, index);
    UpdateButtons();
}

void MultiItemEdit::OnEdit()
{
    if (m_editMode == edmExternalEditing) {
        Q_EMIT EditItem();
        return;
    }
    QListWidgetItem* entry = m_list->currentItem();
    if (!entry || !entry->isSelected())
        return;
    const QString old = entry->text();
    const QString value = AskValue(m_editItemMessage + QLatin1Char(' ') + old + QLatin1Char('.'), old);
    if (value.isEmpty() || value == old)
        return;
    const int index = entry->data(Qt::UserRole).toInt();
    m_data[index] = value;
    entry->setText(value);
    Q_EMIT ItemEdited(index);
}

void MultiItemEdit::OnDelete()
{
    QListWidgetItem* entry = m_list->currentItem();
    if (!entry || !entry->isSelected())
        return;
    if (m_editMode == edmExternalEditing) {
        Q_EMIT DeleteItem();
        return;
    }
    if (!ConfirmRemove(m_removeItemMessage))
        return;
    const int index = entry->data(Qt::UserRole).toInt();
    Q_EMIT ItemDeleted(index, entry->text());
    m_data.removeAt(index);
    if (m_data.isEmpty())
        m_data.append(QString());
    RebuildList();
}

void MultiItemEdit::AppendEntry(const QString& text, int index)
{
    auto* entry = new QListWidgetItem(text, m_list);
    entry->setData(Qt::UserRole, index);
}

void MultiItemEdit::RebuildList()
{
    m_list->clear();
    const bool empty = m_data.size() == 1 && m_data.first().isEmpty();
    if (!empty) {
        for (int i = 0; i < m_data.size(); ++i)
            AppendEntry(m_data.at(i), i);
    }
    m_list->clearSelection();
    m_list->setCurrentItem(nullptr);
    UpdateButtons();
}

int MultiItemEdit::SelectedIndex() const
{
    const QList<QListWidgetItem*> selected = m_list->selectedItems();
    return selected.isEmpty() ? -1 : selected.first()->data(Qt::UserRole).toInt();
}

void MultiItemEdit::UpdateButtons()
{
    const int index = SelectedIndex();
    const bool selection = m_list->count() > 0 && index >= 0;
    m_edit->setEnabled(selection);
    m_delete->setEnabled(selection && !(index == 0 && !m_canDeleteFirstItem));
    // Reaching the limit disables Add for good: removing entries does not enable it again.
    if (m_maxDataItems >= 1 && m_list->count() > m_maxDataItems)
        m_add->setEnabled(false);
}

bool MultiItemEdit::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_list && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
        if (m_delete->isEnabled())
            OnDelete();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void MultiItemEdit::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const int w = width();
    const int h = height();
    const auto x = [this](int twips) { return Twips::ToPixelsX(this, twips); };
    const auto y = [this](int twips) { return Twips::ToPixelsY(this, twips); };
    m_title->setGeometry(0, 0, w, h);
    m_list->setGeometry(0, y(kListTop), w, h - y(kListBottomGap));
    const int top = h - y(kButtonHeight);
    m_add->setGeometry(w - x(4245), top, x(kButtonWidth), y(kButtonHeight));
    m_edit->setGeometry(w - x(2790), top, x(kButtonWidth), y(kButtonHeight));
    m_delete->setGeometry(w - x(kButtonWidth), top, x(kButtonWidth), y(kButtonHeight));
}

void MultiItemEdit::ApplyFont()
{
    const QFont own = font();
    for (QWidget* part : {static_cast<QWidget*>(m_list), static_cast<QWidget*>(m_add),
                          static_cast<QWidget*>(m_edit), static_cast<QWidget*>(m_delete)})
        part->setFont(own);
    QFont title = own;
    title.setBold(true);
    m_title->setFont(title);
}

void MultiItemEdit::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        ApplyFont();
}

void MultiItemEdit::ReadProperties(const PropertyBag& bag)
{
    m_canDeleteFirstItem = bag.ReadProperty(QStringLiteral("CanDeleteFirstItem"), true).toBool();
    setCaption(bag.ReadProperty(QStringLiteral("Caption"), QString()).toString());
    m_maxDataItems = bag.ReadProperty(QStringLiteral("MaxDataItems"), 0).toInt();
    m_addItemMessage = bag.ReadProperty(QStringLiteral("AddItemMessage"), QString()).toString();
    m_editItemMessage = bag.ReadProperty(QStringLiteral("EditItemMessage"), QString()).toString();
    m_removeItemMessage = bag.ReadProperty(QStringLiteral("RemoveItemMessage"), QString()).toString();
    setFont(bag.ReadFont(QStringLiteral("Font"), HostFont(this)));
    m_editMode = mieEditMode(bag.ReadProperty(QStringLiteral("EditMode"), 0).toInt());
}

void MultiItemEdit::WriteProperties(PropertyBag& bag) const
{
    bag.WriteProperty(QStringLiteral("CanDeleteFirstItem"), m_canDeleteFirstItem, true);
    bag.WriteProperty(QStringLiteral("Caption"), caption(), QString());
    bag.WriteProperty(QStringLiteral("MaxDataItems"), m_maxDataItems, 0);
    bag.WriteProperty(QStringLiteral("AddItemMessage"), m_addItemMessage, QString());
    bag.WriteProperty(QStringLiteral("EditItemMessage"), m_editItemMessage, QString());
    bag.WriteProperty(QStringLiteral("RemoveItemMessage"), m_removeItemMessage, QString());
    bag.WriteProperty(QStringLiteral("Font"), font(), HostFont(this));
    bag.WriteProperty(QStringLiteral("EditMode"), int(m_editMode), 0);
}

} // namespace velmar
