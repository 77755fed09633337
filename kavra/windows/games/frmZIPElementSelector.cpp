#include "windows/games/frmZIPElementSelector.h"

#include "app/AppContext.h"
#include "localisation/widgets/FormText.h"
#include "windows/shared/DialogButtons.h"
#include "windows/shared/WindowStart.h"

#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace kavra {

frmZIPElementSelector::frmZIPElementSelector(AppContext& context, const QStringList& entries, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmZIPElementSelector"));
    setWindowTitle(QStringLiteral("Detected files in selected zipfile"));
    auto* layout = new QVBoxLayout(this);
    fraFiles = new QGroupBox(QStringLiteral("Select image file from files in zipfile"), this);
    fraFiles->setObjectName(QStringLiteral("fraFiles"));
    auto* frame = new QVBoxLayout(fraFiles);
    lstFiles = new QListWidget(fraFiles);
    lstFiles->setObjectName(QStringLiteral("lstFiles"));
    // Entry names are file names, shown as they are.
    for (const QString& entry : entries) {
        if (!entry.isEmpty())
            lstFiles->addItem(entry);
    }
    frame->addWidget(lstFiles);
    layout->addWidget(fraFiles, 1);
    const DialogButtons buttons = DialogButtons::AddTo(layout, this, QStringLiteral("cmdOK"), QStringLiteral("cmdCancel"));
    cmdOK = buttons.ok;
    cmdCancel = buttons.cancel;
    cmdOK->setEnabled(false);
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);
    // Taking the focus makes a row current without choosing it: only a selected row counts.
    connect(lstFiles, &QListWidget::itemSelectionChanged, this,
            [this] { cmdOK->setEnabled(!lstFiles->selectedItems().isEmpty()); });
    connect(lstFiles, &QListWidget::itemDoubleClicked, this, &QDialog::accept);

    WindowStart::ApplyInterfaceFont(this, context.settings.gstrFont);
    SetFormText(context.localiser, this);
    setMinimumSize(320, 240);
    WindowStart::SizeWithinScreen(this, QSize(420, 320));
    WindowStart::CentreWindow(this, false);
    lstFiles->setFocus();
}

std::optional<QString> frmZIPElementSelector::CurrentItem() const
{
    const QList<QListWidgetItem*> selected = lstFiles->selectedItems();
    if (selected.isEmpty())
        return std::nullopt;
    return selected.first()->text();
}

std::optional<QString> frmZIPElementSelector::Pick(AppContext& context, const QStringList& entries, QWidget* parent)
{
    frmZIPElementSelector picker(context, entries, parent);
    // Cancel chooses nothing, whatever row is highlighted.
    if (picker.exec() != QDialog::Accepted)
        return std::nullopt;
    return picker.CurrentItem();
}

} // namespace kavra
