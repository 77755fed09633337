#pragma once

#include <QList>
#include <QWidget>

class QPushButton;
class QTreeWidget;

namespace kavra {

class AppContext;
class EmulatorEditor;

// The emulator editor's "Parameters" tab: the emulator's parameters, changed
// in the catalogue as the buttons are pressed (every game's choice moves
// along), and their groups.
class EmulatorParametersTab : public QWidget {
    Q_OBJECT
public:
    EmulatorParametersTab(AppContext& context, EmulatorEditor& editor, QWidget* parent = nullptr);

    // Lists the current emulator's parameters, selecting `selected` (parameter indices).
    void Load(const QList<int>& selected = {});
    QList<int> SelectedParameters() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void UpdateButtons();
    void FitColumns();
    void AddParameter();
    void EditParameter();
    void DeleteParameter();
    void Move(int delta);
    void AddToGroup();

    AppContext& m_context;
    EmulatorEditor& m_editor;

    QTreeWidget* lvwParameters = nullptr;
    QPushButton* cmdAddParameter = nullptr;
    QPushButton* cmdEditParameter = nullptr;
    QPushButton* cmdDeleteParameter = nullptr;
    QPushButton* cmdCopyParameter = nullptr;
    QPushButton* cmdParameterUp = nullptr;
    QPushButton* cmdParameterDown = nullptr;
    QPushButton* cmdApplyAll = nullptr;
    QPushButton* cmdUnApply = nullptr;
    QPushButton* cmdSetGroup = nullptr;
    QPushButton* cmdAddToGroup = nullptr;
    QPushButton* cmdRemoveFromGroup = nullptr;
    QPushButton* cmdClearAll = nullptr;
};

} // namespace kavra
