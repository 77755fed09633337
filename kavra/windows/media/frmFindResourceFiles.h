#pragma once

#include "media/MediaSearchResult.h"
#include "windows/shared/ToolDialog.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;

namespace kavra {

class clsProgressBar;
class ctlMediaLocationManager;

// "Find Resource Files": searches media locations for the media files of the
// games of one or all emulators and attaches what it finds. The locations
// shown are a copy for this search; nothing is stored with them.
class frmFindResourceFiles : public ToolDialog {
    Q_OBJECT
public:
    explicit frmFindResourceFiles(AppContext& context, QWidget* parent = nullptr);

    // What the last search did (tests look).
    const MediaSearchResult& LastResult() const { return m_result; }

private:
    void ShowLocations();
    void UpdateMatch();
    void MatchMediaFiles();

    clsProgressBar* m_progress = nullptr;
    MediaSearchResult m_result;

    QGroupBox* fraOptions = nullptr;
    QCheckBox* chkClearUnmatchedEntries = nullptr;
    QLabel* lblEmulators = nullptr;
    QComboBox* cboEmulators = nullptr;
    ctlMediaLocationManager* mlmSearchLocations = nullptr;
    QWidget* picProgress = nullptr;
    QPushButton* cmdMatch = nullptr;
    QPushButton* cmdCancel = nullptr;
};

} // namespace kavra
