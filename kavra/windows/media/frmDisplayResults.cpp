#include "windows/media/frmDisplayResults.h"

#include "media/MediaSearch.h"
#include "windows/shared/ToolControls.h"
#include "windows/shared/DialogButtons.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace kavra {

frmDisplayResults::frmDisplayResults(AppContext& context, const QStringList& lines, QWidget* parent)
    : ToolDialog(context, QStringLiteral("frmDisplayResults"), parent)
    , m_lines(lines)
{
    setWindowTitle(QStringLiteral("Unmatched resources"));
    // No close box: the list is closed with OK (or Escape).
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    lstUnmatchedResources = new QListWidget(this);
    lstUnmatchedResources->setObjectName(QStringLiteral("lstUnmatchedResources"));
    lstUnmatchedResources->addItems(lines);
    lstUnmatchedResources->setCurrentRow(lines.isEmpty() ? -1 : 0);
    cmdCopyToClip = ToolControls::Button(this, QStringLiteral("cmdCopyToClip"), QStringLiteral("&Copy"));
    cmdCopyToClip->setIcon(QIcon::fromTheme(QStringLiteral("edit-copy")));
    cmdCopyToClip->setEnabled(!lines.isEmpty());
    cmdOK = ToolControls::Button(this, QStringLiteral("cmdOK"), QStringLiteral("&OK"));
    cmdOK->setDefault(true);

    auto* buttons = DialogButtons::Row({cmdCopyToClip, cmdOK});
    auto* column = new QVBoxLayout(this);
    column->addWidget(lstUnmatchedResources, 1);
    column->addLayout(buttons);

    connect(cmdOK, &QPushButton::clicked, this, &frmDisplayResults::accept);
    connect(cmdCopyToClip, &QPushButton::clicked, this, &frmDisplayResults::CopyToClipboard);
    FinishLoading(QSize(560, 360));
    lstUnmatchedResources->setFocus();
}

void frmDisplayResults::CopyToClipboard()
{
    if (!m_lines.isEmpty())
        QGuiApplication::clipboard()->setText(MediaSearch::ClipboardText(m_lines));
}

} // namespace kavra
