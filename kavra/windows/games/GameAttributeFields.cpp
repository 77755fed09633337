#include "windows/games/GameAttributeFields.h"

#include "app/AppContext.h"
#include "windows/preferences/frmStandingData.h"
#include "windows/shared/DialogButtons.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>

namespace kavra {

namespace {
// Row 0 is left for a heading over a column the window adds.
constexpr int Rows[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 13};
}

int GameAttributeFields::RowOf(Attribute attribute)
{
    return Rows[attribute];
}

GameAttributeFields::GameAttributeFields(AppContext& context, QWidget* parent)
    : QWidget(parent)
    , m_context(context)
{
    m_grid = new QGridLayout(this);
    m_grid->setContentsMargins(0, 0, 0, 0);
    m_grid->setColumnStretch(1, 1);
    const auto label = [&](Attribute row, const char* name, const char* caption, QWidget* buddy) {
        auto* made = new QLabel(QString::fromUtf8(caption), this);
        made->setObjectName(QString::fromLatin1(name));
        made->setBuddy(buddy);
        m_grid->addWidget(made, RowOf(row), 0);
    };
    const auto box = [&](Attribute row, const char* labelName, const char* caption, const char* name) {
        auto* made = new QLineEdit(this);
        made->setObjectName(QString::fromLatin1(name));
        label(row, labelName, caption, made);
        m_grid->addWidget(made, RowOf(row), 1, 1, 2);
        connect(made, &QLineEdit::textChanged, this, [this, row] {
            if (!m_filling)
                Q_EMIT Changed(row);
        });
        return made;
    };
    const auto list = [&](Attribute row, const char* labelName, const char* caption, const char* name,
                          QPushButton** edit, const char* editName) {
        auto* made = new QComboBox(this);
        made->setObjectName(QString::fromLatin1(name));
        made->setMinimumContentsLength(16);
        label(row, labelName, caption, made);
        m_grid->addWidget(made, RowOf(row), 1, 1, edit ? 1 : 2);
        if (edit) {
            *edit = DialogButtons::Browse(this, QString::fromLatin1(editName));
            m_grid->addWidget(*edit, RowOf(row), 2);
            connect(*edit, &QPushButton::clicked, this, [this, row] { EditList(row); });
        }
        connect(made, &QComboBox::currentIndexChanged, this, [this, row] {
            if (!m_filling)
                Q_EMIT Changed(row);
        });
        return made;
    };
    txtManufacturer = box(Manufacturer, "lblManufacturer", "Manu&facturer:", "txtManufacturer");
    txtYear = box(Year, "lblYear", "&Year:", "txtYear");
    txtYear->setMaxLength(4);
    cmbGenre = list(Genre, "lblGenre", "Gen&re:", "cmbGenre", &cmdGenres, "cmdGenres");
    cmbOrigin = list(Origin, "lblOrigin", "Or&igin:", "cmbOrigin", &cmdOrigins, "cmdOrigins");
    cmbDisplayType = list(DisplayType, "lblDisplayType", "Displ&ay type:", "cmbDisplayType", nullptr, nullptr);
    cmbColour = list(Colour, "lblColour", "Colo&ur:", "cmbColour", nullptr, nullptr);

    updPlayers = new QSpinBox(this);
    updPlayers->setObjectName(QStringLiteral("updPlayers"));
    updPlayers->setRange(1, 9999);
    label(Players, "lblPlayers", "Pla&yers:", updPlayers);
    m_grid->addWidget(updPlayers, RowOf(Players), 1, Qt::AlignLeft);
    connect(updPlayers, &QSpinBox::valueChanged, this, [this] {
        if (!m_filling)
            Q_EMIT Changed(Players);
    });

    chkPlayable = new QCheckBox(QStringLiteral("Game is playa&ble"), this);
    chkPlayable->setObjectName(QStringLiteral("chkPlayable"));
    m_grid->addWidget(chkPlayable, RowOf(Playable), 1, 1, 2);
    connect(chkPlayable, &QCheckBox::toggled, this, [this] {
        if (!m_filling)
            Q_EMIT Changed(Playable);
    });

    auto* rating = new QHBoxLayout;
    sldRating = new QSlider(Qt::Horizontal, this);
    sldRating->setObjectName(QStringLiteral("sldRating"));
    sldRating->setRange(0, 10);
    sldRating->setPageStep(2);
    sldRating->setTickPosition(QSlider::TicksBelow);
    lblRatingValue = new QLabel(this); // filled when the window shows a game
    lblRatingValue->setObjectName(QStringLiteral("lblRatingValue"));
    lblRatingValue->setMinimumWidth(lblRatingValue->fontMetrics().horizontalAdvance(QStringLiteral("0.00")));
    rating->addWidget(sldRating, 1);
    rating->addWidget(lblRatingValue);
    label(Rating, "lblRating", "Rati&ng:", sldRating);
    m_grid->addLayout(rating, RowOf(Rating), 1, 1, 2);
    connect(sldRating, &QSlider::valueChanged, this, [this](int value) {
        ShowRating(value);
        if (!m_filling)
            Q_EMIT Changed(Rating);
    });

    chkFavourite = new QCheckBox(QStringLiteral("Game is fa&vourite"), this);
    chkFavourite->setObjectName(QStringLiteral("chkFavourite"));
    m_grid->addWidget(chkFavourite, RowOf(Favourite), 1, 1, 2);
    connect(chkFavourite, &QCheckBox::toggled, this, [this] {
        if (!m_filling)
            Q_EMIT Changed(Favourite);
    });
}

QComboBox* GameAttributeFields::List(Attribute list) const
{
    switch (list) {
    case Genre: return cmbGenre;
    case Origin: return cmbOrigin;
    case DisplayType: return cmbDisplayType;
    case Colour: return cmbColour;
    default: return nullptr;
    }
}

void GameAttributeFields::FillList(Attribute list, const QStringList& entries)
{
    QComboBox* box = List(list);
    m_filling = true;
    box->clear();
    for (int i = 0; i < entries.size(); ++i)
        box->addItem(entries[i], i);
    box->model()->sort(0);
    box->setCurrentIndex(-1);
    m_filling = false;
}

void GameAttributeFields::SelectIndex(Attribute list, int index)
{
    QComboBox* box = List(list);
    m_filling = true;
    box->setCurrentIndex(index < 0 ? -1 : box->findData(index));
    m_filling = false;
}

int GameAttributeFields::SelectedIndex(Attribute list) const
{
    const QComboBox* box = List(list);
    return box->currentIndex() < 0 ? -1 : box->currentData().toInt();
}

void GameAttributeFields::ShowRating(int slider)
{
    lblRatingValue->setText(QString::number(slider / 2.0));
}

void GameAttributeFields::EditList(Attribute list)
{
    {
        frmStandingData editor(m_context, window());
        if (list == Genre)
            editor.EditGenres();
        else
            editor.EditOrigins();
        editor.exec();
    }
    // The list may have changed under the selected entry: it is filled again
    // and the entry selected by its text, which the game takes again (its
    // position may have moved).
    QComboBox* box = List(list);
    const QString shown = box->currentText();
    FillList(list, list == Genre ? m_context.catalogue.gstrGenres : m_context.catalogue.gstrOrigins);
    if (!shown.isEmpty())
        box->setCurrentIndex(box->findText(shown));
    Q_EMIT ListEdited(list);
}

} // namespace kavra
