#include "windows/preferences/frmStandingData.h"

#include "app/AppContext.h"
#include "emulators/StandingDataEdits.h"
#include "localisation/widgets/FormText.h"
#include "prompts/Prompter.h"
#include "ui/clsFlatControl.h"
#include "windows/shared/PromptedMultiItemEdit.h"
#include "windows/shared/WindowStart.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace kavra {

namespace {
constexpr int GenresText = 209;
constexpr int CountriesText = 211;
constexpr int AddGenreText = 256;
constexpr int AddCountryText = 257;
constexpr int EditEntryText = 254;
constexpr int RemoveEntryText = 255;
// Games hold their entry's index in a byte.
constexpr int MaximumEntries = 255;
} // namespace

frmStandingData::frmStandingData(AppContext& context, QWidget* parent)
    : QDialog(parent)
    , m_context(context)
{
    setObjectName(QStringLiteral("frmStandingData"));
    setWindowTitle(QStringLiteral("Standing data"));
    auto* layout = new QVBoxLayout(this);
    auto* typeRow = new QHBoxLayout;
    auto* label = new QLabel(QStringLiteral("&List:"), this);
    label->setObjectName(QStringLiteral("lblDataType"));
    cboDataType = new QComboBox(this);
    cboDataType->setObjectName(QStringLiteral("cboDataType"));
    label->setBuddy(cboDataType);
    typeRow->addWidget(label);
    typeRow->addWidget(cboDataType, 1);
    layout->addLayout(typeRow);

    mieDataType = new PromptedMultiItemEdit(context.prompter, this);
    mieDataType->setObjectName(QStringLiteral("mieDataType"));
    mieDataType->setCanDeleteFirstItem(false);
    mieDataType->setMaxDataItems(MaximumEntries);
    mieDataType->setMinimumSize(320, 260);
    layout->addWidget(mieDataType, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    // Deletions move games at once and cannot be taken back, so the window
    // only closes; it never pretends to cancel.
    cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    cmdClose->setDefault(true);
    cmdClose->setMinimumWidth(89);
    buttons->addWidget(cmdClose);
    layout->addLayout(buttons);
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::accept);

    const clsLocaliser& texts = context.localiser;
    cboDataType->addItem(texts.RuntimeTextItem(GenresText), int(StandingDataStore::Genres));
    cboDataType->addItem(texts.RuntimeTextItem(CountriesText), int(StandingDataStore::Countries));
    connect(cboDataType, &QComboBox::currentIndexChanged, this, [this] {
        StoreShown();
        Show(StandingDataStore::Which(cboDataType->currentData().toInt()));
    });
    // An entry the list has already is refused, whatever its letter case.
    mieDataType->SetValueCheck([this](const QString& value, const QString& replaced) {
        const QStringList entries = mieDataType->data();
        const int edited = replaced.isEmpty() ? -1 : int(entries.indexOf(replaced));
        const int duplicate = StandingDataEdits::DuplicateOf(entries, value, edited);
        if (duplicate < 0)
            return true;
        m_context.localiser.DisplayMessage(Message::DuplicateEntry, entries[duplicate], msgbox::Exclamation);
        return false;
    });
    connect(mieDataType, &velmar::MultiItemEdit::ItemDeleted, this, [this](int index, const QString&) {
        (void)StandingDataEdits::EntryDeleted(m_context.catalogue, m_shown, index);
    });
    (new clsFlatControl(this))->Attach(cboDataType);

    WindowStart::ApplyInterfaceFont(this, context.settings.gstrFont);
    SetFormText(texts, this);
    Show(StandingDataStore::Genres);
    adjustSize();
    WindowStart::CentreWindow(this, false);
}

void frmStandingData::Show(StandingDataStore::Which which)
{
    m_shown = which;
    const clsLocaliser& texts = m_context.localiser;
    const bool genres = which == StandingDataStore::Genres;
    mieDataType->setAddItemMessage(texts.RuntimeTextItem(genres ? AddGenreText : AddCountryText));
    mieDataType->setEditItemMessage(texts.RuntimeTextItem(EditEntryText));
    mieDataType->setRemoveItemMessage(texts.RuntimeTextItem(RemoveEntryText));
    mieDataType->setData(genres ? m_context.catalogue.gstrGenres : m_context.catalogue.gstrOrigins);
    const QSignalBlocker blocker(cboDataType);
    cboDataType->setCurrentIndex(cboDataType->findData(int(which)));
}

void frmStandingData::StoreShown()
{
    StandingDataEdits::Store(m_context.catalogue, m_shown, mieDataType->data());
}

void frmStandingData::EditGenres()
{
    StoreShown();
    Show(StandingDataStore::Genres);
    cboDataType->setEnabled(false);
}

void frmStandingData::EditOrigins()
{
    StoreShown();
    Show(StandingDataStore::Countries);
    cboDataType->setEnabled(false);
}

void frmStandingData::done(int result)
{
    StoreShown();
    QDialog::done(result);
}

} // namespace kavra
