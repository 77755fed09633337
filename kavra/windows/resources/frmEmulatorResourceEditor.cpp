#include "windows/resources/frmEmulatorResourceEditor.h"

#include "app/AppContext.h"
#include "windows/shared/ToolControls.h"
#include "windows/shared/DialogButtons.h"

#include <velmar/PowerLabel.h>

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace kavra {

namespace {
constexpr int SingleImageText = 260;
constexpr int OtherEmulatorsText = 261;
constexpr int BrowseFilterText = 106;
constexpr int BrowseTitleText = 81;
constexpr int IndexRole = Qt::UserRole;
} // namespace

frmEmulatorResourceEditor::frmEmulatorResourceEditor(AppContext& context, QWidget* parent)
    : ToolDialog(context, QStringLiteral("frmEmulatorResourceEditor"), parent)
    , m_editor(context.catalogue)
{
    setWindowTitle(QStringLiteral("Emulator name matching resource"));
    pwlResourceDetails = ToolControls::Heading(this, QStringLiteral("pwlResourceDetails"),
                                               QStringLiteral("Resource details"));
    txtResourceFile = new QLineEdit(this);
    txtResourceFile->setObjectName(QStringLiteral("txtResourceFile"));
    QLabel* lblResourceFile =
        ToolControls::Label(this, QStringLiteral("lblResourceFile"), QStringLiteral("Resource &file:"), txtResourceFile);
    cmdBrowse = ToolControls::Button(this, QStringLiteral("cmdBrowse"), QStringLiteral("..."));
    cboEmulatorTypes = new QComboBox(this);
    cboEmulatorTypes->setObjectName(QStringLiteral("cboEmulatorTypes"));
    QLabel* lblEmulatorType = ToolControls::Label(this, QStringLiteral("lblEmulatorType"),
                                                  QStringLiteral("Emulator t&ype:"), cboEmulatorTypes);
    lstEmulators = new QListWidget(this);
    lstEmulators->setObjectName(QStringLiteral("lstEmulators"));
    velmar::PowerLabel* pwlEmulators =
        ToolControls::Heading(this, QStringLiteral("pwlEmulators"), QStringLiteral("Emulators:"));
    cmdAll = ToolControls::Button(this, QStringLiteral("cmdAll"), QStringLiteral("&All"));
    cmdNone = ToolControls::Button(this, QStringLiteral("cmdNone"), QStringLiteral("&None"));
    cmdOK = ToolControls::Button(this, QStringLiteral("cmdOK"), QStringLiteral("&OK"));
    cmdOK->setDefault(true);
    cmdOK->setEnabled(false);
    cmdCancel = ToolControls::Button(this, QStringLiteral("cmdCancel"), QStringLiteral("&Cancel"));

    auto* details = new QGridLayout;
    details->addWidget(lblResourceFile, 0, 0);
    details->addWidget(txtResourceFile, 0, 1);
    details->addWidget(cmdBrowse, 0, 2);
    details->addWidget(lblEmulatorType, 1, 0);
    details->addWidget(cboEmulatorTypes, 1, 1, 1, 2);
    details->setColumnStretch(1, 1);
    auto* checks = new QVBoxLayout;
    checks->addWidget(cmdAll);
    checks->addWidget(cmdNone);
    checks->addStretch();
    auto* emulators = new QHBoxLayout;
    emulators->addWidget(lstEmulators, 1);
    emulators->addLayout(checks);
    auto* buttons = DialogButtons::Row({cmdOK, cmdCancel});
    auto* column = new QVBoxLayout(this);
    column->addWidget(pwlResourceDetails);
    column->addLayout(details);
    column->addWidget(pwlEmulators);
    column->addLayout(emulators, 1);
    column->addLayout(buttons);

    cboEmulatorTypes->addItem(Text(SingleImageText));
    cboEmulatorTypes->addItem(Text(OtherEmulatorsText));
    cboEmulatorTypes->setCurrentIndex(0);
    ShowEmulators();

    connect(txtResourceFile, &QLineEdit::textChanged, this, [this](const QString& text) {
        m_editor.SetFileName(text);
        UpdateOK();
    });
    connect(cboEmulatorTypes, &QComboBox::activated, this, &frmEmulatorResourceEditor::ChooseType);
    connect(lstEmulators, &QListWidget::itemChanged, this, &frmEmulatorResourceEditor::ItemChanged);
    connect(cmdAll, &QPushButton::clicked, this, [this] { CheckAll(true); });
    connect(cmdNone, &QPushButton::clicked, this, [this] { CheckAll(false); });
    connect(cmdBrowse, &QPushButton::clicked, this, &frmEmulatorResourceEditor::Browse);
    connect(cmdOK, &QPushButton::clicked, this, [this] {
        m_cancelled = false;
        accept();
    });
    connect(cmdCancel, &QPushButton::clicked, this, &frmEmulatorResourceEditor::reject);
    FinishLoading(QSize(460, 380));
}

void frmEmulatorResourceEditor::SetResourceMatchingInfo(const ResourceEntry& entry)
{
    m_editor.SetResourceMatchingInfo(entry);
    {
        const QSignalBlocker quiet(txtResourceFile);
        txtResourceFile->setText(entry.strFileName);
    }
    cboEmulatorTypes->setCurrentIndex(m_editor.SingleImage() ? 0 : 1);
    ShowEmulators();
}

void frmEmulatorResourceEditor::ChooseType(int type)
{
    m_editor.SetSingleImage(type == 0);
    ShowEmulators();
}

void frmEmulatorResourceEditor::ShowEmulators()
{
    ToolControls::FillEmulatorChecks(lstEmulators, m_editor.Emulators());
    const QSignalBlocker quiet(lstEmulators);
    for (int row = 0; row < lstEmulators->count(); ++row) {
        QListWidgetItem* item = lstEmulators->item(row);
        if (m_editor.IsChecked(item->data(IndexRole).toInt()))
            item->setCheckState(Qt::Checked);
    }
    UpdateOK();
}

void frmEmulatorResourceEditor::ItemChanged(QListWidgetItem* item)
{
    m_editor.SetChecked(item->data(IndexRole).toInt(), item->checkState() == Qt::Checked);
    UpdateOK();
}

void frmEmulatorResourceEditor::CheckAll(bool checked)
{
    if (checked)
        m_editor.CheckAll();
    else
        m_editor.CheckNone();
    ShowEmulators();
    lstEmulators->setCurrentRow(-1);
}

void frmEmulatorResourceEditor::Browse()
{
    const QString chosen = chooseFile({FileQuestion::Kind::Open, Text(BrowseTitleText),
                                       m_context.AppFile(QStringLiteral("Resources")), Text(BrowseFilterText)});
    if (!chosen.isEmpty())
        txtResourceFile->setText(chosen);
}

void frmEmulatorResourceEditor::UpdateOK()
{
    cmdOK->setEnabled(m_editor.CanAccept());
}

void frmEmulatorResourceEditor::reject()
{
    m_cancelled = true;
    ToolDialog::reject();
}

} // namespace kavra
