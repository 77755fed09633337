#include "windows/shared/frmHelp.h"

#include "localisation/widgets/FormText.h"
#include "windows/shared/WindowStart.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace kavra {

frmHelp::frmHelp(const clsLocaliser& texts, const QUrl& page, const QUrl& contents, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmHelp"));
    setWindowTitle(QStringLiteral("Kavra help"));
    m_browser = new QTextBrowser(this);
    m_browser->setObjectName(QStringLiteral("txtHelp"));
    m_browser->setOpenExternalLinks(true);
    auto* buttons = new QDialogButtonBox(this);
    cmdBack = buttons->addButton(QStringLiteral("&Back"), QDialogButtonBox::ActionRole);
    cmdBack->setObjectName(QStringLiteral("cmdBack"));
    cmdBack->setEnabled(false);
    cmdContents = buttons->addButton(QStringLiteral("C&ontents"), QDialogButtonBox::ActionRole);
    cmdContents->setObjectName(QStringLiteral("cmdContents"));
    QPushButton* close = buttons->addButton(QStringLiteral("&Close"), QDialogButtonBox::RejectRole);
    close->setObjectName(QStringLiteral("cmdClose"));
    // Enter in the page follows the focused link; no button takes it.
    for (QPushButton* button : {cmdBack, cmdContents, close})
        button->setAutoDefault(false);
    connect(cmdBack, &QPushButton::clicked, m_browser, &QTextBrowser::backward);
    connect(m_browser, &QTextBrowser::backwardAvailable, cmdBack, &QPushButton::setEnabled);
    connect(cmdContents, &QPushButton::clicked, this, [this, contents] { ShowPage(contents); });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* column = new QVBoxLayout(this);
    column->addWidget(m_browser, 1);
    column->addWidget(buttons);
    resize(640, 560);
    setMinimumSize(320, 240);
    SetFormText(texts, this);
    WindowStart::CentreWindow(this, parent == nullptr);
    m_browser->setSource(page);
    m_browser->setFocus();
}

void frmHelp::ShowPage(const QUrl& page)
{
    if (m_browser->source() != page)
        m_browser->setSource(page);
}

} // namespace kavra
