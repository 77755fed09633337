#pragma once

#include "MameConverter.h"
#include "prompts/Prompter.h"

#include <QWidget>
#include <array>
#include <functional>

class QButtonGroup;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace velmar {
class CommandButtonEX;
class PowerLabel;
}

namespace sorvane {

// Sorvane's only window: the paths and choices of a conversion, and Generate.
// It is also the converter's prompter, showing how far the run got and
// stopping it when Stop is pressed.
class frmConverter : public QWidget, private kavra::Prompter {
    Q_OBJECT

public:
    frmConverter(QString appFolder, CommandRunner runner, QWidget* parent = nullptr);

    // The file-open dialog (title, filter as "Text (*.x)"); empty when cancelled.
    std::function<QString(const QString& title, const QString& filter)> openFileDialog;
    // The folder dialog (title, starting folder); empty when cancelled.
    std::function<QString(const QString& title, const QString& start)> chooseFolderDialog;
    // The message box for the completion message.
    std::function<void(const kavra::PromptMessage& message)> messageBox;

    QLabel* lblMameEXEPath;
    QLineEdit* txtMAMEEXEPath;
    QLabel* lblCommandline;
    QLineEdit* txtCommandLine;
    QLabel* lblHistoryDATLocation;
    QLineEdit* txtHistoryDATLocation;
    QLabel* lblCatVerPath;
    QLineEdit* txtCatVerPath;
    QLabel* lblOutputFolder;
    QLineEdit* txtOutputFolder;
    std::array<QPushButton*, 3> cmdBrowse;
    QPushButton* cmdBrowseOutputFolder;
    velmar::PowerLabel* pwlFileOptions;
    QCheckBox* chkConvertLongGenreNames;
    QCheckBox* chkSubclassifyShootEmUps;
    std::array<QRadioButton*, 2> optSoccerChoice;
    QCheckBox* chkIncludeOrientationPicture;
    velmar::PowerLabel* pwlOutputOptions;
    std::array<QRadioButton*, 2> optOutputOption;
    velmar::CommandButtonEX* cmdGenerate;
    velmar::CommandButtonEX* cmdExit;
    velmar::CommandButtonEX* cmdStop;
    velmar::PowerLabel* pwlProgress;
    velmar::PowerLabel* pwlSplitter;

    const MameConverter& converter() const { return m_converter; }

public Q_SLOTS:
    void cmdBrowse_Click(int index);
    void cmdBrowseOutputFolder_Click();
    void cmdGenerate_Click();
    void chkConvertLongGenreNames_Click();
    void optOutputOption_Click();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void CreateControls();
    void LayOutControls();
    void ConnectControls();
    void Form_Load();

    int showMessage(const kavra::PromptMessage& message) override;
    std::optional<QString> inputBox(const QString&, const QString&, const QString& defaultText) override;
    void progress(qint64 value, qint64 maximum, const QString& caption) override;
    bool processEvents() override;

    MameConverter m_converter;
    bool m_running = false;
    bool m_stopRequested = false;
    bool m_closeAfterRun = false;
    QButtonGroup* m_soccerGroup;
    QButtonGroup* m_outputGroup;
};

} // namespace sorvane
