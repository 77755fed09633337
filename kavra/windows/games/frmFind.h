#pragma once

#include "games/GameFinder.h"
#include "windows/shared/ToolDialog.h"

#include <array>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace kavra {

// Finds games by one of their attributes, among the games the main window
// lists or among all games of chosen emulators. The search marks the games
// it lists; the caller shows Result() when HasRun() says a search ran.
class frmFind : public ToolDialog {
    Q_OBJECT
public:
    explicit frmFind(AppContext& context, QWidget* parent = nullptr);

    bool HasRun() const { return m_hasRun; }
    const GameFinder::Result& Result() const { return m_result; }

private:
    void ChooseCategory();
    void ChooseScope();
    void UpdateOK();
    GameFinder::Request RequestShown() const;
    void Search();

    bool m_hasRun = false;
    GameFinder::Result m_result;

    QGroupBox* fraSearchDetails = nullptr;
    QComboBox* cboCategory = nullptr;
    QLabel* lblMatchText = nullptr;
    QLineEdit* txtMatchText = nullptr;
    QComboBox* cboOperator = nullptr;
    QComboBox* cboMatch = nullptr;
    QCheckBox* chkWholeWord = nullptr;
    QCheckBox* chkClearGameList = nullptr;
    std::array<QRadioButton*, 2> optSearchChoice{};
    QGroupBox* fraEmulators = nullptr;
    QListWidget* lstEmulators = nullptr;
    QPushButton* cmdAll = nullptr;
    QPushButton* cmdNone = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;
};

} // namespace kavra
