#include "windows/preferences/frmTSREdit.h"

#include "app/AppContext.h"
#include "emulators/TsrEdits.h"
#include "localisation/widgets/FormText.h"
#include "windows/shared/DialogButtons.h"
#include "windows/shared/FileDialogs.h"
#include "windows/shared/WindowStart.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kavra {

namespace {
constexpr int AddCaption = 89;
constexpr int EditCaption = 90;
constexpr int BrowseTitle = 91;
constexpr int ProgramsFilter = 160;
} // namespace

frmTSREdit::frmTSREdit(AppContext& context, QWidget* parent)
    : QDialog(parent)
    , m_context(context)
{
    setObjectName(QStringLiteral("frmTSREdit"));
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    grid->setColumnStretch(1, 1);
    layout->addLayout(grid);
    const auto label = [this, grid](int row, const char* name, const char* caption, QWidget* buddy) {
        auto* shown = new QLabel(QString::fromUtf8(caption), this);
        shown->setObjectName(QString::fromLatin1(name));
        shown->setBuddy(buddy);
        grid->addWidget(shown, row, 0);
    };
    txtDescription = new QLineEdit(this);
    txtDescription->setObjectName(QStringLiteral("txtDescription"));
    txtDescription->setMinimumWidth(300);
    cmdBrowse = DialogButtons::Browse(this, QStringLiteral("cmdBrowse"));
    label(0, "lblDescription", "&Application:", txtDescription);
    grid->addWidget(txtDescription, 0, 1);
    grid->addWidget(cmdBrowse, 0, 2);
    txtParameter = new QLineEdit(this);
    txtParameter->setObjectName(QStringLiteral("txtParameter"));
    label(1, "lblParameter", "&Parameters:", txtParameter);
    grid->addWidget(txtParameter, 1, 1, 1, 2);
    layout->addStretch(1);
    const DialogButtons buttons = DialogButtons::AddTo(layout, this, QStringLiteral("cmdOK"), QStringLiteral("cmdCancel"));
    cmdOK = buttons.ok;
    cmdCancel = buttons.cancel;

    connect(txtDescription, &QLineEdit::textChanged, this, [this] {
        TSRRecord tsr;
        tsr.strProgram = txtDescription->text();
        cmdOK->setEnabled(TsrEdits::CanSave(tsr));
    });
    connect(cmdBrowse, &QPushButton::clicked, this, &frmTSREdit::Browse);
    connect(cmdOK, &QPushButton::clicked, this, &frmTSREdit::Save);

    WindowStart::ApplyInterfaceFont(this, context.settings.gstrFont);
    SetFormText(context.localiser, this);
    cmdOK->setEnabled(false);
    setTSRIndex(-1);
    adjustSize();
    WindowStart::CentreWindow(this, false);
}

void frmTSREdit::setTSRIndex(int index)
{
    const auto& tsrs = m_context.catalogue.gudtTSRs;
    m_index = index >= 0 && index < tsrs.size() ? index : -1;
    const TSRRecord tsr = m_index >= 0 ? tsrs[m_index] : TSRRecord{};
    setWindowTitle(m_context.localiser.RuntimeTextItem(m_index >= 0 ? EditCaption : AddCaption));
    txtDescription->setText(tsr.strProgram);
    txtParameter->setText(tsr.strTSRParameters);
}

void frmTSREdit::Save()
{
    TSRRecord tsr;
    tsr.strProgram = txtDescription->text();
    tsr.strTSRParameters = txtParameter->text();
    if (!TsrEdits::CanSave(tsr))
        return;
    if (m_index < 0)
        m_index = TsrEdits::Add(m_context.catalogue, tsr);
    else if (!TsrEdits::Replace(m_context.catalogue, m_index, tsr))
        return;
    accept();
}

void frmTSREdit::Browse()
{
    const std::optional<QString> program =
        FileDialogs::OpenProgram(this, m_context.localiser.RuntimeTextItem(BrowseTitle),
                              m_context.localiser.RuntimeTextItem(ProgramsFilter),
                              FileDialogs::StartFolder(txtDescription->text(), m_context.settings.gstrEmulatorPath));
    if (program)
        txtDescription->setText(*program);
}

} // namespace kavra
