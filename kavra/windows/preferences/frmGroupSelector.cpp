/*
 * Lets the user pick one number from the parameter groups the caller passes, in a combo box that
 * starts with nothing chosen so OK stays off until a group is picked. Choose builds the dialog,
 * runs it modally and turns the outcome into an optional: reject sets the cancelled flag, which
 * Choose checks before asking for the chosen group.
 */
#include "windows/preferences/frmGroupSelector.h"

#include "app/AppContext.h"
#include "localisation/widgets/FormText.h"
#include "ui/clsFlatControl.h"
#include "windows/shared/DialogButtons.h"
#include "windows/shared/WindowStart.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace kavra {

frmGroupSelector::frmGroupSelector(AppContext& context, const QList<int>& groups, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmGroupSelector"));
    setWindowTitle(QStringLiteral("Parameter group"));
    auto* layout = new QVBoxLayout(this);
    auto* label = new QLabel(QStringLiteral("&Group:"), this);
    label->setObjectName(QStringLiteral("lblGroups"));
    cboGroups = new QComboBox(this);
    cboGroups->setObjectName(QStringLiteral("cboGroups"));
    label->setBuddy(cboGroups);
    layout->addWidget(label);
    layout->addWidget(cboGroups);
    layout->addStretch(1);
    const DialogButtons buttons = DialogButtons::AddTo(layout, this, QStringLiteral("cmdOK"), QStringLiteral("cmdCancel"));
    cmdOK = buttons.ok;
    cmdCancel = buttons.cancel;

    // The caller's list is copied and sorted ascending before filling the box; {5, 2, 9} shows as
    // 2, 5, 9, and a number given twice is listed twice.
    QList<int> sorted = groups;
    std::sort(sorted.begin(), sorted.end());
    for (int group : std::as_const(sorted))
        cboGroups->addItem(QString::number(group), group);
    // With nothing chosen OK is off, and with an empty list nothing can be chosen, so the dialog
    // can then only be rejected.
    cboGroups->setCurrentIndex(-1);
    cmdOK->setEnabled(false);
    connect(cboGroups, &QComboBox::currentIndexChanged, this, [this](int index) { cmdOK->setEnabled(index >= 0); });
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);
    (new clsFlatControl(this))->Attach(cboGroups);

    WindowStart::ApplyInterfaceFont(this, context.settings.gstrFont);
    SetFormText(context.localiser, this);
    setMinimumWidth(240);
    adjustSize();
    WindowStart::CentreWindow(this, false);
}

std::optional<int> frmGroupSelector::ChosenGroup() const
{
    if (cboGroups->currentIndex() < 0)
        return std::nullopt;
    return cboGroups->currentData().toInt();
}

void frmGroupSelector::reject()
{
    // Escape and closing the window reach QDialog::reject through this override, so both count as
    // cancelled.
    m_cancelled = true;
    QDialog::reject();
}

std::optional<int> frmGroupSelector::Choose(AppContext& context, const QList<int>& groups, QWidget* parent)
{
    frmGroupSelector selector(context, groups, parent);
    selector.exec();
    if (selector.booCancelled())
        return std::nullopt;
    return selector.ChosenGroup();
}

} // namespace kavra
