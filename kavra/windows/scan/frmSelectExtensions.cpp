#include "windows/scan/frmSelectExtensions.h"

#include "app/AppContext.h"
#include "localisation/widgets/FormText.h"
#include "prompts/Prompter.h"
#include "windows/shared/DialogButtons.h"
#include "windows/shared/WindowStart.h"

#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace kavra {

namespace {
constexpr int ExtensionRole = Qt::UserRole;
}

frmSelectExtensions::frmSelectExtensions(AppContext& context, QWidget* parent)
    : QDialog(parent)
    , m_context(context)
{
    setObjectName(QStringLiteral("frmSelectExtensions"));
    setWindowTitle(QStringLiteral("File extension selection"));
    auto* layout = new QVBoxLayout(this);
    fraExtensions = new QGroupBox(QStringLiteral("Select file extensions to include"), this);
    fraExtensions->setObjectName(QStringLiteral("fraExtensions"));
    auto* frame = new QVBoxLayout(fraExtensions);
    lblInformation = new QLabel(QStringLiteral("Tick the extensions of the game files. The number after each "
                                               "extension is how many files in the folder have it."),
                                fraExtensions);
    lblInformation->setObjectName(QStringLiteral("lblInformation"));
    lblInformation->setWordWrap(true);
    lstFileExtensions = new QListWidget(fraExtensions);
    lstFileExtensions->setObjectName(QStringLiteral("lstFileExtensions"));
    frame->addWidget(lblInformation);
    frame->addWidget(lstFileExtensions, 1);
    layout->addWidget(fraExtensions, 1);
    const DialogButtons buttons = DialogButtons::AddTo(layout, this, QStringLiteral("cmdOK"), QStringLiteral("cmdCancel"));
    cmdOK = buttons.ok;
    cmdCancel = buttons.cancel;
    connect(cmdOK, &QPushButton::clicked, this, &frmSelectExtensions::Ok);

    WindowStart::ApplyInterfaceFont(this, context.settings.gstrFont);
    SetFormText(context.localiser, this);
    setMinimumSize(300, 320);
    WindowStart::SizeWithinScreen(this, QSize(340, 380));
    WindowStart::CentreWindow(this, false);
    lstFileExtensions->setFocus();
}

void frmSelectExtensions::SetExtensions(const QList<Extension>& extensions, bool checked)
{
    lstFileExtensions->clear();
    for (const Extension& extension : extensions) {
        const QString text = extension.files < 0
            ? extension.extension
            : QStringLiteral("%1  (%2)").arg(extension.extension).arg(extension.files);
        auto* item = new QListWidgetItem(text, lstFileExtensions);
        item->setData(ExtensionRole, extension.extension);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    }
    lstFileExtensions->setCurrentRow(lstFileExtensions->count() ? 0 : -1);
}

void frmSelectExtensions::CheckExtensions(const QStringList& extensions)
{
    for (int row = 0; row < lstFileExtensions->count(); ++row) {
        QListWidgetItem* item = lstFileExtensions->item(row);
        item->setCheckState(extensions.contains(item->data(ExtensionRole).toString(), Qt::CaseInsensitive)
                                ? Qt::Checked
                                : Qt::Unchecked);
    }
}

void frmSelectExtensions::Ok()
{
    if (m_choiceRequired && CheckedExtensions().isEmpty() && lstFileExtensions->count() > 0) {
        m_context.localiser.DisplayMessage(Message::NoExtensionTicked, QString(), msgbox::Exclamation);
        lstFileExtensions->setFocus();
        return;
    }
    accept();
}

void frmSelectExtensions::SetInformation(const QString& text)
{
    lblInformation->setText(text);
}

QStringList frmSelectExtensions::CheckedExtensions() const
{
    QStringList checked;
    for (int row = 0; row < lstFileExtensions->count(); ++row) {
        const QListWidgetItem* item = lstFileExtensions->item(row);
        if (item->checkState() == Qt::Checked)
            checked << item->data(ExtensionRole).toString();
    }
    return checked;
}

QString frmSelectExtensions::SelectedExtensions() const
{
    QString selected = QStringLiteral("|");
    for (const QString& extension : CheckedExtensions())
        selected += extension + u'|';
    return selected;
}

} // namespace kavra
