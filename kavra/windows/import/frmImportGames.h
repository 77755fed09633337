#pragma once

#include "windows/shared/ToolDialog.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;
namespace velmar {
class ProgressBar;
}

namespace kavra {

struct GameImportOptions;
struct GameImportSummary;

// "Import games from another front end": the games of another front end's
// list go into one emulator. The window shows the list's first games and how
// many it holds before anything is imported.
class frmImportGames : public ToolDialog {
    Q_OBJECT
public:
    static constexpr int PreviewRows = 20;

    explicit frmImportGames(AppContext& context, QWidget* parent = nullptr);

    // Whether an import changed the catalogue (the games list shows it again).
    bool Imported() const { return m_imported; }
    // Whether an import made a new emulator (the emulator list shows it).
    bool CreatedEmulator() const { return m_createdEmulator; }

private:
    void Browse();
    // The format, file and path map the boxes hold.
    GameImportOptions ListOptions() const;
    bool MapIsValid() const;
    // What the preview shows, to know when it must be read again.
    QString PreviewKey() const;
    // Reads the list named in the box and shows its first games.
    void ShowPreview();
    void UpdateImport();
    void Import();
    void Run(const std::function<void()>& work);
    QString SummaryText(const GameImportSummary& summary) const;
    // The emulator whose name the box holds; -1 for a new name.
    int ChosenEmulator() const;

    QString m_previewed; // the file and format the preview shows
    bool m_readable = false;
    bool m_imported = false;
    bool m_createdEmulator = false;

    QLabel* lblFormat = nullptr;
    QComboBox* cboFormat = nullptr;
    QLabel* lblFile = nullptr;
    QLineEdit* txtFile = nullptr;
    QPushButton* cmdBrowse = nullptr;
    QLabel* lblEmulators = nullptr;
    QComboBox* cboEmulators = nullptr;
    QLabel* lblMap = nullptr;
    QLineEdit* txtMap = nullptr; // path map: OLD=NEW; OLD=NEW
    QCheckBox* chkOverwrite = nullptr;
    QLabel* lblPreview = nullptr;
    QTreeWidget* lvwPreview = nullptr;
    QLabel* lblCount = nullptr;
    QLabel* lblResult = nullptr;
    velmar::ProgressBar* prgProgress = nullptr;
    QPushButton* cmdImport = nullptr;
    QPushButton* cmdClose = nullptr;
};

} // namespace kavra
