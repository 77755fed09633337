#include "windows/games/frmGlobalSettings.h"

#include "app/AppContext.h"
#include "games/GameSettings.h"
#include "localisation/widgets/FormText.h"
#include "windows/games/GameAttributeFields.h"
#include "windows/shared/DialogButtons.h"
#include "windows/shared/WindowStart.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QVBoxLayout>

namespace kavra {

frmGlobalSettings::frmGlobalSettings(AppContext& context, QList<int> listedGames, QWidget* parent)
    : QDialog(parent)
    , m_context(context)
    , m_games(std::move(listedGames))
{
    setObjectName(QStringLiteral("frmGlobalSettings"));
    setWindowTitle(QStringLiteral("Game settings"));
    auto* layout = new QVBoxLayout(this);
    lblWarning = new QLabel(QStringLiteral("N.B. Changes made above affect ALL games currently displayed"), this);
    lblWarning->setObjectName(QStringLiteral("lblWarning"));
    lblWarning->setWordWrap(true);
    fraGameInformation = new QGroupBox(QStringLiteral("Game information"), this);
    fraGameInformation->setObjectName(QStringLiteral("fraGameInformation"));
    auto* frame = new QVBoxLayout(fraGameInformation);
    attributes = new GameAttributeFields(context, fraGameInformation);
    frame->addWidget(attributes);
    frame->addStretch(1);
    QGridLayout* grid = attributes->Grid();
    lblChange = new QLabel(QStringLiteral("Change"), attributes);
    lblChange->setObjectName(QStringLiteral("lblChange"));
    grid->addWidget(lblChange, 0, 3, Qt::AlignHCenter);
    for (int k = 0; k < GameAttributeFields::Count; ++k) {
        chkInclude[k] = new QCheckBox(attributes);
        chkInclude[k]->setObjectName(QStringLiteral("chkInclude"));
        chkInclude[k]->setProperty(ControlIndexProperty, k);
        grid->addWidget(chkInclude[k], GameAttributeFields::RowOf(GameAttributeFields::Attribute(k)), 3,
                        Qt::AlignHCenter);
    }
    layout->addWidget(fraGameInformation, 1);
    layout->addWidget(lblWarning);
    const DialogButtons buttons = DialogButtons::AddTo(layout, this, QStringLiteral("cmdOK"), QStringLiteral("cmdCancel"));
    cmdOK = buttons.ok;
    cmdCancel = buttons.cancel;
    connect(cmdOK, &QPushButton::clicked, this, &frmGlobalSettings::Ok);

    const Catalogue& catalogue = context.catalogue;
    attributes->FillList(GameAttributeFields::Genre, catalogue.gstrGenres);
    attributes->FillList(GameAttributeFields::Origin, catalogue.gstrOrigins);
    attributes->FillList(GameAttributeFields::DisplayType, catalogue.gstrDisplayTypes);
    attributes->FillList(GameAttributeFields::Colour, catalogue.gstrColourTypes);
    attributes->ShowRating(0);
    // Connected once the window is filled: what it shows first is not a change.
    connect(attributes, &GameAttributeFields::Changed, this, [this](int attribute) {
        chkInclude[attribute]->setChecked(true);
    });

    WindowStart::ApplyInterfaceFont(this, context.settings.gstrFont);
    SetFormText(context.localiser, this);
    setMinimumSize(440, 420);
    WindowStart::SizeWithinScreen(this, QSize(500, 480));
    WindowStart::CentreWindow(this, false);
    attributes->txtManufacturer->setFocus();
}

GameSettings frmGlobalSettings::Settings() const
{
    const auto included = [this](GameAttributeFields::Attribute attribute) {
        return chkInclude[attribute]->isChecked();
    };
    using A = GameAttributeFields;
    GameSettings settings;
    if (included(A::Manufacturer))
        settings.manufacturer = attributes->txtManufacturer->text();
    if (included(A::Year))
        settings.year = attributes->txtYear->text();
    const std::pair<A::Attribute, std::optional<int> GameSettings::*> lists[] = {
        {A::Genre, &GameSettings::genre},
        {A::Origin, &GameSettings::origin},
        {A::DisplayType, &GameSettings::displayType},
        {A::Colour, &GameSettings::colour},
    };
    for (const auto& [attribute, member] : lists) {
        if (included(attribute))
            settings.*member = attributes->SelectedIndex(attribute);
    }
    if (included(A::Players))
        settings.players = attributes->updPlayers->text();
    if (included(A::Playable))
        settings.playable = attributes->chkPlayable->isChecked();
    if (included(A::Rating))
        settings.ratingSlider = attributes->sldRating->value();
    if (included(A::Favourite))
        settings.favourite = attributes->chkFavourite->isChecked();
    return settings;
}

void frmGlobalSettings::Ok()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_changed = Settings().Apply(m_context.catalogue, m_games);
    QApplication::restoreOverrideCursor();
    accept();
}

} // namespace kavra
