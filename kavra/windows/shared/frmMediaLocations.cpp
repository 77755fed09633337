#include "windows/shared/frmMediaLocations.h"

#include "app/AppContext.h"
#include "emulators/MediaLocationList.h"
#include "localisation/widgets/FormText.h"
#include "windows/shared/DialogButtons.h"
#include "windows/shared/FileDialogs.h"
#include "windows/shared/WindowStart.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kavra {

namespace {
// Run-time texts: the kinds' names and their file-dialog filters.
constexpr struct {
    qint32 kind;
    int name;
    int filter;
} Kinds[] = {
    {mediatypePicture, 221, 162}, {mediatypeVideo, 222, 243}, {mediatypeAudio, 223, 244},
    {mediatypeText, 241, 245},    {mediatypeHTML, 242, 164},
};
constexpr int FolderCaption = 73;
constexpr int MediaFileLabel = 247;
constexpr int MediaFileTitle = 239;
constexpr int AllFiles = 165;

// A field without a button beside it takes the button's column too.
QLabel* AddRow(QGridLayout* grid, int row, const QString& name, const QString& caption, QWidget* field,
               int columns = 2)
{
    auto* label = new QLabel(caption);
    label->setObjectName(name);
    label->setBuddy(field);
    grid->addWidget(label, row, 0);
    grid->addWidget(field, row, 1, 1, columns);
    return label;
}
} // namespace

frmMediaLocations::frmMediaLocations(AppContext& context, QWidget* parent)
    : QDialog(parent)
    , m_context(context)
{
    setObjectName(QStringLiteral("frmMediaLocations"));
    setWindowTitle(QStringLiteral("Media location"));
    auto* layout = new QVBoxLayout(this);
    auto* frame = new QGroupBox(QStringLiteral("Media information"), this);
    frame->setObjectName(QStringLiteral("fraMediaInformation"));
    layout->addWidget(frame);
    auto* grid = new QGridLayout(frame);
    grid->setColumnStretch(1, 1);

    txtMediaName = new QLineEdit(frame);
    txtMediaName->setObjectName(QStringLiteral("txtMediaName"));
    AddRow(grid, 0, QStringLiteral("lblMediaName"), QStringLiteral("Media &name:"), txtMediaName);
    txtShortName = new QLineEdit(frame);
    txtShortName->setObjectName(QStringLiteral("txtShortName"));
    AddRow(grid, 1, QStringLiteral("lblShortName"), QStringLiteral("Short name:"), txtShortName);
    cboMediaType = new QComboBox(frame);
    cboMediaType->setObjectName(QStringLiteral("cboMediaType"));
    AddRow(grid, 2, QStringLiteral("lblMediaType"), QStringLiteral("Media t&ype:"), cboMediaType);

    txtSearchDirectory = new QLineEdit(frame);
    txtSearchDirectory->setObjectName(QStringLiteral("txtSearchDirectory"));
    txtSearchDirectory->setMinimumWidth(240);
    cmdBrowse = DialogButtons::Browse(frame, QStringLiteral("cmdBrowse"));
    m_searchLabel = AddRow(grid, 3, QStringLiteral("lblSearchDirectory"), QStringLiteral("Search location:"),
                           txtSearchDirectory, 1);
    grid->addWidget(cmdBrowse, 3, 2);

    chkBackgroundPlay = new QCheckBox(QStringLiteral("Pla&y in the background"), frame);
    chkBackgroundPlay->setObjectName(QStringLiteral("chkBackgroundPlay"));
    chkBackgroundPlay->setEnabled(false);
    grid->addWidget(chkBackgroundPlay, 4, 1, 1, 2);

    const DialogButtons buttons =
        DialogButtons::AddTo(layout, this, QStringLiteral("cmdOkay"), QStringLiteral("cmdCancel"));
    cmdOkay = buttons.ok;
    cmdCancel = buttons.cancel;

    const clsLocaliser& texts = m_context.localiser;
    for (const auto& kind : Kinds)
        cboMediaType->addItem(texts.RuntimeTextItem(kind.name), kind.kind);
    cboMediaType->model()->sort(0);
    cboMediaType->setCurrentIndex(0);

    connect(cboMediaType, &QComboBox::currentIndexChanged, this, &frmMediaLocations::KindChosen);
    for (QLineEdit* box : {txtMediaName, txtShortName, txtSearchDirectory})
        connect(box, &QLineEdit::textChanged, this, &frmMediaLocations::TextsChanged);
    connect(cmdBrowse, &QPushButton::clicked, this, &frmMediaLocations::Browse);
    connect(cmdOkay, &QPushButton::clicked, this, [this] {
        m_cancelled = false;
        accept();
    });

    WindowStart::ApplyInterfaceFont(this, m_context.settings.gstrFont);
    SetFormText(texts, this);
    KindChosen();
    TextsChanged();
    setMinimumWidth(420);
    adjustSize();
    WindowStart::CentreWindow(this, false);
}

void frmMediaLocations::setSearchForFolder(bool folder)
{
    m_searchForFolder = folder;
    chkBackgroundPlay->setVisible(!folder);
    if (folder)
        SetControlText(m_context.localiser, this, m_searchLabel, 0, false);
    else
        SetControlText(m_context.localiser, this, m_searchLabel, 0, false,
                       m_context.localiser.RuntimeTextItem(MediaFileLabel));
    adjustSize();
}

void frmMediaLocations::setMediaLocation(const MediaSearchPath& location)
{
    const int kind = cboMediaType->findData(location.mtpMediaType);
    if (kind >= 0)
        cboMediaType->setCurrentIndex(kind);
    txtMediaName->setText(location.strLongName);
    txtShortName->setText(location.strShortName);
    txtSearchDirectory->setText(location.strSearchPath);
    chkBackgroundPlay->setChecked(location.booPlayInBackground);
}

MediaSearchPath frmMediaLocations::MediaLocation() const
{
    MediaSearchPath location;
    location.strLongName = txtMediaName->text();
    location.strShortName = txtShortName->text();
    location.strSearchPath = txtSearchDirectory->text();
    location.mtpMediaType = cboMediaType->currentData().toInt();
    location.booPlayInBackground = chkBackgroundPlay->isChecked();
    return location;
}

void frmMediaLocations::reject()
{
    m_cancelled = true;
    QDialog::reject();
}

void frmMediaLocations::KindChosen()
{
    chkBackgroundPlay->setEnabled(MediaLocationList::BackgroundPlayAllowed(cboMediaType->currentData().toInt()));
}

void frmMediaLocations::TextsChanged()
{
    cmdOkay->setEnabled(
        MediaLocationList::DialogCanSave(txtMediaName->text(), txtShortName->text(), txtSearchDirectory->text()));
}

void frmMediaLocations::Browse()
{
    const clsLocaliser& texts = m_context.localiser;
    std::optional<QString> chosen;
    if (m_searchForFolder) {
        chosen = FileDialogs::ChooseFolder(this, texts.RuntimeTextItem(FolderCaption),
                                           FileDialogs::StartFolder(txtSearchDirectory->text(), m_context.gstrAppPath));
    } else {
        int filter = Kinds[0].filter;
        for (const auto& kind : Kinds) {
            if (kind.kind == cboMediaType->currentData().toInt())
                filter = kind.filter;
        }
        chosen = FileDialogs::OpenFile(this, texts.RuntimeTextItem(MediaFileTitle),
                                       texts.RuntimeTextItem(filter) + u'|' + texts.RuntimeTextItem(AllFiles),
                                       FileDialogs::StartFolder(txtSearchDirectory->text(),
                                                                m_context.settings.gstrEmulatorPath));
    }
    if (chosen)
        txtSearchDirectory->setText(*chosen);
}

} // namespace kavra
