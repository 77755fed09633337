#pragma once

#include <QList>
#include <QWidget>
#include <array>

class QListWidget;
class QListWidgetItem;
class QRadioButton;
class QStackedWidget;
namespace velmar {
class CommandButtonEX;
class TitleBar;
}

namespace kavra {

class AppContext;
class TitleBarMenu;
class ctlGameInfoDisplay;

// The upper right pane of the main window: one of three views chosen in its
// title bar's drop-down — the parameter list of the selected game with its
// value-selector buttons, the emulator's global functions, or the game
// information panel. It shows the choices it is given and reports what the
// user ticked or asked for; the choices themselves live in the catalogue.
class ParameterPane : public QWidget {
    Q_OBJECT
public:
    enum View { Parameters = 0, Functions = 1, Information = 2, NoView = 3 };

    explicit ParameterPane(AppContext& context, QWidget* parent = nullptr);

    // The drop-down's three entries (item data 0 to 2).
    void FillViews(const QStringList& captions);
    void ShowView(int view);
    int ShownView() const { return m_view; }

    // The rows of an emulator's parameters and global functions (-1: none).
    void ShowEmulator(int emulatorIndex);
    int ShownEmulator() const { return m_emulator; }
    // The ticks, one flag per parameter; a list that cannot be ticked when
    // no game is selected.
    void ShowChoices(const QList<bool>& flags, bool enabled);
    // The ticks as shown, one flag per parameter of the shown emulator.
    QList<bool> Ticks() const;

    // Row of a parameter index in the parameter list, or -1.
    int RowOfParameter(int parameterIndex) const;
    int ParameterOfRow(int row) const;
    // The global function chosen in its list, or -1.
    int ChosenFunction() const;
    void SetExecuteEnabled(bool enabled);
    bool OutputToScreen() const;
    void SetOutputToScreen(bool toScreen);

    // Places the value-selector buttons beside the visible advanced parameters.
    void DisplayAdvancedParameterButtons();
    // A value-selector button as if clicked.
    void ParameterSelectionClick(int buttonIndex);

Q_SIGNALS:
    void ViewChosen(int view);
    void ParameterToggled(int parameterIndex, bool on);
    // The value of an advanced parameter is to be chosen; the selector's top
    // right corner goes to `screenPoint`.
    void ValueRequested(int parameterIndex, const QPoint& screenPoint);
    void FunctionChosen();
    void ExecuteRequested(int parameterIndex);
    void OutputOptionChanged(bool toScreen);

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Checked(QListWidgetItem* item);
    bool IsAdvancedRow(int row) const;
    int TopParameterRow() const;
    void RequestValue(int row, const QPoint& screenPoint);

    AppContext& m_context;
    QStackedWidget* m_views = nullptr;
    int m_view = Parameters;
    int m_emulator = -1;
    bool m_settingChecks = false;

    // The main window wires the pane's controls into its own: tab order, texts, timers.
    friend class frmMain;
    velmar::TitleBar* tbrParameters = nullptr;
    TitleBarMenu* viewsMenu = nullptr;
    QListWidget* lstEmulatorParameters = nullptr;
    QListWidget* lstGlobalFunctions = nullptr;
    std::array<QRadioButton*, 2> optOutputToFile{};
    velmar::CommandButtonEX* cmdExecuteFunction = nullptr;
    ctlGameInfoDisplay* gidSelectedGameInfo = nullptr;
    QList<velmar::CommandButtonEX*> cmdParameterSelection;
};

} // namespace kavra
