#pragma once

#include <QList>
#include <QWidget>

class QGroupBox;
class QListWidget;
class QListWidgetItem;
class QPushButton;
namespace velmar {
class CommandButtonEX;
}

namespace kavra {

class GameManager;

// The game manager's "&Parameters" tab: the emulator's parameters with the
// game's choices ticked, value buttons beside the advanced ones, and the
// defaults, toggle, all and none buttons. The choices live in the manager.
class GameParametersTab : public QWidget {
    Q_OBJECT
public:
    explicit GameParametersTab(GameManager& manager, QWidget* parent = nullptr);

    // The rows of the manager's emulator, ticked as the game has them.
    void Load();
    // The value selector for the parameter of a row, as its button does it.
    void ChooseValue(int row);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShowChecks();
    void Checked(QListWidgetItem* item);
    void Apply(void (GameManager::*operation)());
    void PlaceValueButtons();

    GameManager& m_manager;
    bool m_showing = false;

    // The game manager, which this tab is part of, works with its list.
    friend class frmEmulationManager;
    QGroupBox* fraParameters = nullptr;
    QListWidget* lstEmulationParameters = nullptr;

    QPushButton* cmdDefaults = nullptr;
    QPushButton* cmdToggle = nullptr;
    QPushButton* cmdAll = nullptr;
    QPushButton* cmdNone = nullptr;

    QList<velmar::CommandButtonEX*> cmdParameterSelection;
};

} // namespace kavra
