#include "windows/emulators/frmPresetChooser.h"

#include "emulatordefs/FoundEmulators.h"
#include "windows/shared/DialogButtons.h"
#include "windows/shared/ToolControls.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace kavra {

namespace {
constexpr int ColumnTitleText = 363;   // "Emulator"
constexpr int ColumnProgramText = 364; // "Program, or where Kavra looked"
constexpr int NotInstalledText = 365;  // "Not installed: %1"
constexpr int RowRole = Qt::UserRole;  // the row's index in the found rows
} // namespace

frmPresetChooser::frmPresetChooser(AppContext& context, const FoundEmulators& found, QWidget* parent)
    : ToolDialog(context, QStringLiteral("frmPresetChooser"), parent)
    , m_found(found)
{
    setWindowTitle(QStringLiteral("New from a ready-made emulator"));
    lblInfo = ToolControls::Label(this, QStringLiteral("lblInfo"),
                                  QStringLiteral("Choose an emulator. Those found on this computer come first."));
    lblInfo->setWordWrap(true);
    txtSearch = new QLineEdit(this);
    txtSearch->setObjectName(QStringLiteral("txtSearch"));
    txtSearch->setClearButtonEnabled(true);
    lblSearch = ToolControls::Label(this, QStringLiteral("lblSearch"), QStringLiteral("&Search:"), txtSearch);
    tvwPresets = new QTreeWidget(this);
    tvwPresets->setObjectName(QStringLiteral("tvwPresets"));
    tvwPresets->setColumnCount(2);
    tvwPresets->setHeaderLabels({Text(ColumnTitleText), Text(ColumnProgramText)});
    tvwPresets->setRootIsDecorated(false);
    tvwPresets->setUniformRowHeights(true);
    tvwPresets->header()->setStretchLastSection(true);
    tvwPresets->setMinimumHeight(160);
    lblDetail = new QLabel(this);
    lblDetail->setObjectName(QStringLiteral("lblDetail"));
    lblDetail->setWordWrap(true);
    lblDetail->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto* column = new QVBoxLayout(this);
    column->addWidget(lblInfo);
    auto* search = new QHBoxLayout;
    search->addWidget(lblSearch);
    search->addWidget(txtSearch, 1);
    column->addLayout(search);
    column->addWidget(tvwPresets, 1);
    column->addWidget(lblDetail);
    const DialogButtons buttons = DialogButtons::AddTo(column, this, QStringLiteral("cmdOK"), QStringLiteral("cmdCancel"));
    cmdOK = buttons.ok;
    cmdCancel = buttons.cancel;
    connect(cmdOK, &QPushButton::clicked, this, &frmPresetChooser::Choose);
    connect(txtSearch, &QLineEdit::textChanged, this, &frmPresetChooser::Fill);
    connect(tvwPresets, &QTreeWidget::currentItemChanged, this, &frmPresetChooser::ShowCurrent);
    connect(tvwPresets, &QTreeWidget::itemActivated, this, &frmPresetChooser::Choose);
    txtSearch->installEventFilter(this);

    Fill();
    FinishLoading(QSize(680, 460));
    // The layout has not run yet: the window's width stands for the list's.
    tvwPresets->setColumnWidth(0, width() * 2 / 5);
    txtSearch->setFocus();
}

// The search box hands the arrows and Enter to the list, so that typing,
// moving and choosing never need the mouse or Tab.
bool frmPresetChooser::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == txtSearch && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        switch (key->key()) {
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown: {
            QKeyEvent copy(QEvent::KeyPress, key->key(), key->modifiers());
            QCoreApplication::sendEvent(tvwPresets, &copy);
            return true;
        }
        case Qt::Key_Return:
        case Qt::Key_Enter:
            Choose();
            return true;
        default:
            break;
        }
    }
    return ToolDialog::eventFilter(watched, event);
}

void frmPresetChooser::Fill()
{
    const QList<PresetList::Row>& rows = m_found.rows();
    const QList<PresetList::Row> matching = PresetList::Matching(rows, txtSearch->text());
    tvwPresets->clear();
    QTreeWidgetItem* group = nullptr;
    QTreeWidgetItem* first = nullptr;
    QTreeWidgetItem* firstFound = nullptr;
    QFont bold = tvwPresets->font();
    bold.setBold(true);
    for (const PresetList::Row& row : matching) {
        if (!group || group->text(0) != row.system) {
            group = new QTreeWidgetItem(tvwPresets, {row.system});
            // A heading: the arrows pass over it.
            group->setFlags(Qt::NoItemFlags);
            group->setFont(0, bold);
            group->setForeground(0, palette().brush(QPalette::Active, QPalette::Text));
            group->setFirstColumnSpanned(true);
        }
        const QString title = row.version.isEmpty() ? row.title : row.title + u' ' + row.version;
        const QString program = row.installed ? row.program : Text(NotInstalledText).arg(m_found.NotFoundText(row));
        // A row of its own under the heading: a disabled parent would disable it.
        auto* item = new QTreeWidgetItem(tvwPresets, {QStringLiteral("    ") + title, program});
        item->setData(0, RowRole, int(rows.indexOf(row)));
        item->setToolTip(1, program);
        if (!row.installed) {
            for (int column = 0; column < 2; ++column)
                item->setForeground(column, palette().brush(QPalette::Disabled, QPalette::Text));
        }
        if (!first)
            first = item;
        if (!firstFound && row.installed)
            firstFound = item;
    }
    tvwPresets->setCurrentItem(firstFound ? firstFound : first);
    ShowCurrent();
}

std::optional<PresetList::Row> frmPresetChooser::Current() const
{
    const QTreeWidgetItem* item = tvwPresets->currentItem();
    if (!item || !item->data(0, RowRole).isValid())
        return std::nullopt;
    return m_found.rows().value(item->data(0, RowRole).toInt());
}

void frmPresetChooser::ShowCurrent()
{
    const std::optional<PresetList::Row> row = Current();
    cmdOK->setEnabled(row && row->installed);
    lblDetail->setText(row ? (row->installed ? row->program : Text(NotInstalledText).arg(m_found.NotFoundText(*row)))
                           : QString());
}

void frmPresetChooser::Choose()
{
    const std::optional<PresetList::Row> row = Current();
    if (!row || !row->installed)
        return;
    m_chosen = row;
    accept();
}

} // namespace kavra
