#pragma once

#include "import/ImportExportWizard.h"
#include "windows/shared/ToolDialog.h"

#include <array>
#include <functional>
#include <optional>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace kavra {

// The import/export wizard: writes an emulator to a file, or adds one from a
// file and asks where each of its paths is on this computer. Its pages and
// answers are the engine's; the window shows the current page. Closing it
// any other way than with the last page's button takes a pending import back.
class frmImportExportWizard : public ToolDialog {
    Q_OBJECT
public:
    explicit frmImportExportWizard(AppContext& context, QWidget* parent = nullptr);

    // The first start: "Import an emulator from a file" chosen, at the page
    // that asks for the file.
    void StartWithImport();

    const ImportExportWizard& Wizard() const { return m_wizard; }
    // After the window closed: the emulator an import added, to be shown in
    // the emulator editor; -1 when nothing was imported.
    int ImportedEmulator() const { return m_finishedWith; }

    // The browse button's dialog; tests answer in its place.
    std::function<std::optional<QString>(const ImportExportWizard::BrowseRequest&)> browse;

    void reject() override;

private:
    void ShowPage();
    void Next();
    void Back();
    void Browse();
    std::optional<QString> Ask(const ImportExportWizard::BrowseRequest& request);

    ImportExportWizard m_wizard;
    int m_finishedWith = -1;

    QGroupBox* fraInformation = nullptr;
    QLabel* lblInfo = nullptr;
    QLabel* lblInfoStatus = nullptr;
    std::array<QRadioButton*, 2> optExportEmulator{};
    QGroupBox* fraUserInput = nullptr;
    QComboBox* cboEmulators = nullptr;
    QLineEdit* txtUserInput = nullptr;
    QPushButton* cmdBrowse = nullptr;
    QLabel* lblImportedValue = nullptr;
    QPushButton* cmdUseImported = nullptr;
    QPushButton* cmdBack = nullptr;
    QPushButton* cmdNext = nullptr;
    QPushButton* cmdCancel = nullptr;
};

} // namespace kavra
