/*
 * Replaces text within game names across the catalogue, or within the games of one chosen
 * emulator, optionally fixing the case of each name. Each edit to the options restarts a
 * single-shot timer, and when the timer fires UpdatePreview lists the changes that Replace would
 * make. Replace applies them and signals when any game was renamed. It then rebuilds the preview
 * from the changed catalogue and reports how many names changed, and the dialog stays open for
 * further runs.
 */
#include "windows/games/frmFindAndReplace.h"

#include "app/AppContext.h"
#include "games/GameNameReplacer.h"
#include "windows/shared/ToolControls.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QHeaderView>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace kavra {

namespace {
// Text numbers read through Text() for the preview columns, result line and row captions.
constexpr int ChangedText = 297;
constexpr int NameNowText = 358;
constexpr int NameAfterText = 359;
constexpr int ChangesText = 360;
constexpr int MoreChangesText = 361;
constexpr int LeftAsItIsText = 362;
// Typing in a long catalogue: the preview waits for a pause.
constexpr int PreviewDelay = 150;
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
    // Between the options and the buttons, in the keys' order too.
    lvwPreview = new QTreeWidget(this);
    lvwPreview->setObjectName(QStringLiteral("lvwPreview"));
    lvwPreview->setRootIsDecorated(false);
    lvwPreview->setUniformRowHeights(true);
    lvwPreview->setHeaderLabels({Text(NameNowText), Text(NameAfterText)});
    lvwPreview->header()->setSectionResizeMode(QHeaderView::Stretch);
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
    column->addWidget(lvwPreview, 1);
    column->addLayout(buttons);

    // Row 0 carries kAllEmulators as its data; the other rows carry emulator ids. CurrentRequest
    // reads this data, so row 0 means every emulator.
    cboEmulators->addItem(Text(GameNameReplacer::kAllEmulatorsText), GameNameReplacer::kAllEmulators);
    for (const EmulatorChoice& emulator : GameNameReplacer::Emulators(context.catalogue))
        cboEmulators->addItem(emulator.name, emulator.id.value);
    cboEmulators->setCurrentIndex(0);

    m_previewTimer = new QTimer(this);
    m_previewTimer->setSingleShot(true);
    m_previewTimer->setInterval(PreviewDelay);
    connect(m_previewTimer, &QTimer::timeout, this, &frmFindAndReplace::UpdatePreview);
    // Every keystroke restarts the timer, so the preview is built only once typing pauses for
    // PreviewDelay milliseconds.
    const auto previewSoon = [this] { m_previewTimer->start(); };
    connect(txtFind, &QLineEdit::textChanged, this, [this, previewSoon](const QString& text) {
        // The Replace button follows the find text alone, tested with an empty replacement and all
        // emulators. Replace checks the full request again before acting.
        cmdReplace->setEnabled(GameNameReplacer::CanReplace({text, {}, false, GameNameReplacer::kAllEmulators}));
        previewSoon();
    });
    connect(txtReplace, &QLineEdit::textChanged, this, previewSoon);
    connect(chkSetProperCase, &QCheckBox::toggled, this, previewSoon);
    connect(cboEmulators, &QComboBox::currentIndexChanged, this, previewSoon);
    connect(cmdReplace, &QPushButton::clicked, this, &frmFindAndReplace::Replace);
    connect(cmdCancel, &QPushButton::clicked, this, &frmFindAndReplace::reject);
    FinishLoading(QSize(520, 420));
}

GameNameReplacer::Request frmFindAndReplace::CurrentRequest() const
{
    return {txtFind->text(), txtReplace->text(), chkSetProperCase->isChecked(), cboEmulators->currentData().toInt()};
}

void frmFindAndReplace::UpdatePreview()
{
    // Stopping the timer keeps a refresh that is already pending from running again after a direct
    // call such as the one from Replace.
    m_previewTimer->stop();
    lvwPreview->clear();
    const QList<GameNameReplacer::Change> changes = GameNameReplacer::Preview(m_context.catalogue, CurrentRequest());
    const Catalogue& catalogue = m_context.catalogue;
    QList<QTreeWidgetItem*> rows;
    for (const GameNameReplacer::Change& change : changes) {
        // At most ShownChanges rows are listed. If there are more changes, one extra row gives how
        // many are not shown, that is the total minus ShownChanges.
        if (rows.size() == ShownChanges)
            break;
        auto* row = new QTreeWidgetItem({catalogue.game(GameId(change.game)).strName,
                                         change.refused ? Text(LeftAsItIsText) : change.after});
        // A refused change keeps its name and shows the left-as-it-is text in greyed,
        // disabled-text colour.
        if (change.refused)
            row->setForeground(1, palette().brush(QPalette::Disabled, QPalette::Text));
        rows << row;
    }
    if (changes.size() > ShownChanges)
        rows << new QTreeWidgetItem({Text(MoreChangesText).arg(changes.size() - ShownChanges), QString()});
    lvwPreview->addTopLevelItems(rows);
    // The count covers every change, including refused ones and those beyond the listed rows, and
    // is left blank while the find text is empty.
    lblResult->setText(CurrentRequest().find.isEmpty() ? QString() : Text(ChangesText).arg(changes.size()));
}

void frmFindAndReplace::Replace()
{
    const GameNameReplacer::Request request = CurrentRequest();
    if (!GameNameReplacer::CanReplace(request))
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const GameNameReplacer::Result result = GameNameReplacer::ReplaceInNames(m_context.catalogue, request);
    QApplication::restoreOverrideCursor();
    // The signal is sent only when at least one name changed.
    if (!result.renamed.isEmpty())
        Q_EMIT GamesRenamed();
    // The preview is rebuilt against the renamed catalogue. This must come before the next line,
    // because UpdatePreview overwrites the result label.
    UpdatePreview();
    lblResult->setText(Text(ChangedText) + u' ' + QString::number(result.renamed.size()));
    // Refused names are reported as a count in a separate message.
    if (!result.refused.isEmpty())
        m_context.localiser.DisplayMessage(Message::NamesLeftUnreplaced, QString::number(result.refused.size()),
                                           msgbox::Exclamation);
}

} // namespace kavra
