#pragma once

#include <QDialog>
#include <QList>
#include <array>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;

namespace kavra {

class AppContext;
class GameAttributeFields;
struct GameSettings;

// "Game settings": attributes set on every game the main window lists at
// once. Changing an attribute ticks its "Change" box; only ticked ones are set.
class frmGlobalSettings : public QDialog {
    Q_OBJECT
public:
    // `listedGames`: the games of the main window's list, in row order.
    frmGlobalSettings(AppContext& context, QList<int> listedGames, QWidget* parent = nullptr);

    // What OK applies: the ticked attributes.
    GameSettings Settings() const;
    int ChangedGames() const { return m_changed; }

private:
    void Ok();

    AppContext& m_context;
    QList<int> m_games;
    int m_changed = 0;

    QLabel* lblWarning = nullptr;
    QGroupBox* fraGameInformation = nullptr;
    GameAttributeFields* attributes = nullptr;
    QLabel* lblChange = nullptr;
    std::array<QCheckBox*, 10> chkInclude{};
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;
};

} // namespace kavra
