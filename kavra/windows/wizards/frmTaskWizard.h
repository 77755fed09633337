#pragma once

#include "app/TaskWizard.h"
#include "windows/shared/ToolDialog.h"

#include <QList>

class QLabel;
class QPushButton;
class QRadioButton;
class QStackedWidget;
namespace velmar {
class CommandButtonEX;
class PowerLabel;
}

namespace kavra {

class ToolWindows;

// The task wizard: Kavra's wizards and tools on two pages of options;
// "&Next >>" opens the chosen one and the wizard stays open for the next.
class frmTaskWizard : public ToolDialog {
    Q_OBJECT
public:
    frmTaskWizard(AppContext& context, ToolWindows& tools, QWidget* parent = nullptr);

    const TaskWizard& Wizard() const { return m_wizard; }

private:
    void ShowPage(int page);
    void ShowState();
    void Next();
    // Whether the task has a window to open in this build.
    bool Available(int task) const;

    ToolWindows& m_tools;
    TaskWizard m_wizard;

    velmar::PowerLabel* pwlTasks = nullptr;
    QLabel* imgLogo = nullptr;
    QLabel* lblInformation = nullptr;
    QLabel* lblPage = nullptr;
    QStackedWidget* pages = nullptr;

    velmar::CommandButtonEX* cmdPage1 = nullptr;
    velmar::CommandButtonEX* cmdPage2 = nullptr;
    QPushButton* cmdNext = nullptr;
    QPushButton* cmdClose = nullptr;

    QList<QRadioButton*> optTask;
};

} // namespace kavra
