#pragma once

#include <QStringList>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;
class QSpinBox;

namespace kavra {

class AppContext;

// The attributes of a game as the game manager and the game settings window
// both show them: maker, year, the four standing-data lists, players,
// playable, rating and favourite, in a grid whose rows the windows extend.
class GameAttributeFields : public QWidget {
    Q_OBJECT
public:
    enum Attribute { Manufacturer, Year, Genre, Origin, DisplayType, Colour, Players, Playable, Rating, Favourite, Count };

    GameAttributeFields(AppContext& context, QWidget* parent = nullptr);

    // The lists, each item carrying its position in the list; shown sorted.
    void FillList(Attribute list, const QStringList& entries);
    // Selects the item of list position `index`; -1 selects none.
    void SelectIndex(Attribute list, int index);
    int SelectedIndex(Attribute list) const; // -1: none
    void ShowRating(int slider);

    QGridLayout* Grid() const { return m_grid; }
    // The grid row of an attribute; row 0 and rows 10 to 12 are left for the window's own.
    static int RowOf(Attribute attribute);
    static constexpr int FreeRow = 10;

Q_SIGNALS:
    // The user changed an attribute (not while the window fills the fields).
    void Changed(int attribute);
    // The genre or origin list was edited with its "..." button; it shows the
    // edited list already.
    void ListEdited(int attribute);

private:
    QComboBox* List(Attribute list) const;
    void EditList(Attribute list);

    AppContext& m_context;
    QGridLayout* m_grid = nullptr;
    bool m_filling = false;

    // The two windows these fields are part of fill and read them.
    friend class frmEmulationManager;
    friend class frmGlobalSettings;
    QLineEdit* txtManufacturer = nullptr;
    QLineEdit* txtYear = nullptr;
    QComboBox* cmbGenre = nullptr;
    QPushButton* cmdGenres = nullptr;
    QComboBox* cmbOrigin = nullptr;
    QPushButton* cmdOrigins = nullptr;
    QComboBox* cmbDisplayType = nullptr;
    QComboBox* cmbColour = nullptr;
    QSpinBox* updPlayers = nullptr;
    QCheckBox* chkPlayable = nullptr;
    QSlider* sldRating = nullptr;
    QLabel* lblRatingValue = nullptr;
    QCheckBox* chkFavourite = nullptr;
};

} // namespace kavra
