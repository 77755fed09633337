#include "windows/tools/frmFindAndReplace.h"

#include "app/AppContext.h"
#include "tools/GameNameReplacer.h"
#include "windows/tools/ToolControls.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kavra {

namespace {
constexpr int RefusedMessage = 71;
constexpr int ChangedText = 297;
} // namespace

frmFindAndReplace::frmFindAndReplace(AppContext& context, QWidget* parent)
    : ToolDialog(context, QStringLiteral("frmFindAndReplace"), parent)
{
    setWindowTitle(QStringLiteral("Find & Replace"));
    fraOptions = new QGroupBox(QStringLiteral("Options"), this);
    fraOptions->setObjectName(QStringLiteral("fraOptions"));
    txtFind = new QLineEdit(fraOptions);
    txtFind->setObjectName(QStringLiteral("txtFind"));
    QLabel* lblFind = ToolControls::Label(fraOptions, QStringLiteral("lblFind"), QStringLiteral("&Find:"), txtFind);
    txtReplace = new QLineEdit(fraOptions);
    txtReplace->setObjectName(QStringLiteral("txtReplace"));
    QLabel* lblReplace =
        ToolControls::Label(fraOptions, QStringLiteral("lblReplace"), QStringLiteral("R&eplace:"), txtReplace);
    chkSetProperCase = new QCheckBox(QStringLiteral("Set proper case"), fraOptions);
    chkSetProperCase->setObjectName(QStringLiteral("chkSetProperCase"));
    cboEmulators = new QComboBox(fraOptions);
    cboEmulators->setObjectName(QStringLiteral("cboEmulators"));
    QLabel* lblEmulators = ToolControls::Label(fraOptions, QStringLiteral("lblEmulators"),
                                               QStringLiteral("Emula&tor to match:"), cboEmulators);
    lblResult = new QLabel(this);
    lblResult->setObjectName(QStringLiteral("lblResult"));
    lblResult->setWordWrap(true);
    cmdReplace = ToolControls::Button(this, QStringLiteral("cmdReplace"), QStringLiteral("&Replace"));
    cmdReplace->setDefault(true);
    cmdReplace->setEnabled(false);
    cmdCancel = ToolControls::Button(this, QStringLiteral("cmdCancel"), QStringLiteral("&Close"));

    auto* options = new QGridLayout(fraOptions);
    options->addWidget(lblFind, 0, 0);
    options->addWidget(txtFind, 0, 1);
    options->addWidget(lblReplace, 1, 0);
    options->addWidget(txtReplace, 1, 1);
    options->addWidget(chkSetProperCase, 2, 1);
    options->addWidget(lblEmulators, 3, 0);
    options->addWidget(cboEmulators, 3, 1);
    options->setColumnStretch(1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(lblResult, 1);
    buttons->addWidget(cmdReplace, 0, Qt::AlignTop);
    buttons->addWidget(cmdCancel, 0, Qt::AlignTop);
    auto* column = new QVBoxLayout(this);
    column->addWidget(fraOptions);
    column->addStretch();
    column->addLayout(buttons);

    cboEmulators->addItem(Text(GameNameReplacer::kAllEmulatorsText), GameNameReplacer::kAllEmulators);
    for (const EmulatorChoice& emulator : GameNameReplacer::Emulators(context.catalogue))
        cboEmulators->addItem(emulator.name, emulator.index);
    cboEmulators->setCurrentIndex(0);

    connect(txtFind, &QLineEdit::textChanged, this, [this](const QString& text) {
        cmdReplace->setEnabled(GameNameReplacer::CanReplace({text, {}, false, GameNameReplacer::kAllEmulators}));
    });
    connect(cmdReplace, &QPushButton::clicked, this, &frmFindAndReplace::Replace);
    connect(cmdCancel, &QPushButton::clicked, this, &frmFindAndReplace::reject);
    FinishLoading(QSize(400, 220));
}

void frmFindAndReplace::Replace()
{
    const GameNameReplacer::Request request{txtFind->text(), txtReplace->text(), chkSetProperCase->isChecked(),
                                            cboEmulators->currentData().toInt()};
    if (!GameNameReplacer::CanReplace(request))
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const GameNameReplacer::Result result = GameNameReplacer::ReplaceInNames(m_context.catalogue, request);
    QApplication::restoreOverrideCursor();
    lblResult->setText(Text(ChangedText) + u' ' + QString::number(result.renamed.size()));
    if (!result.refused.isEmpty())
        m_context.localiser.DisplayMessage(RefusedMessage, QString::number(result.refused.size()),
                                           msgbox::Exclamation);
}

} // namespace kavra
