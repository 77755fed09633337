#include "windows/shared/ToolControls.h"

#include <velmar/PowerLabel.h>
#include <velmar/ProgressBar.h>

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include <algorithm>

namespace kavra {

namespace {
constexpr int IndexRole = Qt::UserRole;
} // namespace

QPushButton* ToolControls::Button(QWidget* parent, const QString& name, const QString& caption)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    // Only the window's own default button answers Enter.
    button->setAutoDefault(false);
    // A browse button is as narrow as its dots.
    if (caption == QLatin1String("..."))
        button->setMaximumWidth(button->fontMetrics().horizontalAdvance(caption) + 3 * button->fontMetrics().height());
    return button;
}

QLabel* ToolControls::Label(QWidget* parent, const QString& name, const QString& caption, QWidget* buddy)
{
    auto* label = new QLabel(caption, parent);
    label->setObjectName(name);
    if (buddy)
        label->setBuddy(buddy);
    return label;
}

velmar::PowerLabel* ToolControls::Heading(QWidget* parent, const QString& name, const QString& caption)
{
    auto* heading = new velmar::PowerLabel(parent);
    heading->setObjectName(name);
    heading->setCaption(caption);
    heading->setTextStyle(velmar::PowerLabel::textstyleCentreLeft);
    heading->setLineStyle(velmar::PowerLabel::linestyleCenteredAroundText);
    heading->setMinimumHeight(heading->fontMetrics().height() + 6);
    heading->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    return heading;
}

velmar::ProgressBar* ToolControls::ProgressBar(QWidget* parent, const QString& name)
{
    auto* bar = new velmar::ProgressBar(parent);
    bar->setObjectName(name);
    bar->InitNewControl();
    bar->setPercentageMode(velmar::ProgressBar::pdmIntegerPercentage);
    bar->setBorderStyle(velmar::ProgressBar::ProgressBorderStyle::FixedLine);
    // The text over the fill shows in the fill's complement: on the title
    // bars' navy the black text turns light yellow and reads on both sides.
    bar->setForeColour(Qt::black);
    bar->setFloodColour(QColor(0, 0, 128));
    bar->setMinimumHeight(bar->fontMetrics().height() + 8);
    bar->hide();
    return bar;
}

void ToolControls::FillEmulators(QComboBox* list, const QList<EmulatorChoice>& emulators)
{
    const QSignalBlocker quiet(list);
    list->clear();
    for (const EmulatorChoice& emulator : emulators)
        list->addItem(emulator.name, emulator.id.value);
    list->setCurrentIndex(-1);
}

int ToolControls::ChosenEmulator(const QComboBox* list)
{
    return list->currentIndex() < 0 ? -1 : list->currentData().toInt();
}

void ToolControls::FillEmulatorChecks(QListWidget* list, QList<EmulatorChoice> emulators)
{
    std::stable_sort(emulators.begin(), emulators.end(), [](const EmulatorChoice& a, const EmulatorChoice& b) {
        return a.name.localeAwareCompare(b.name) < 0;
    });
    const QSignalBlocker quiet(list);
    list->clear();
    for (const EmulatorChoice& emulator : emulators) {
        auto* item = new QListWidgetItem(emulator.name, list);
        item->setData(IndexRole, emulator.id.value);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
}

QList<int> ToolControls::CheckedEmulators(const QListWidget* list)
{
    QList<int> checked;
    for (int row = 0; row < list->count(); ++row) {
        if (list->item(row)->checkState() == Qt::Checked)
            checked << list->item(row)->data(IndexRole).toInt();
    }
    return checked;
}

void ToolControls::CheckAll(QListWidget* list, bool checked)
{
    for (int row = 0; row < list->count(); ++row)
        list->item(row)->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    list->setCurrentRow(-1);
}

} // namespace kavra
