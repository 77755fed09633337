#pragma once

#include "scan/MultiAddWizard.h"

#include <QDialog>
#include <array>
#include <atomic>
#include <memory>
#include <mutex>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
namespace velmar {
class ProgressBar;
}

namespace kavra {

class AppContext;
class BackgroundWork;
class ctlMediaLocationManager;

// The multi-add wizard: how to treat the emulator's games, ZIP files, the
// resource file and media locations, the folder to scan, the scan (on a
// worker thread, with progress and Stop), the review of the games found, and
// the merge. The pages and every rule are the wizard's; the window shows them.
class frmMultiAdd : public QDialog {
    Q_OBJECT
public:
    frmMultiAdd(AppContext& context, int emulatorIndex, QList<ParameterChoice> parameterTemplate,
                QWidget* parent = nullptr);
    ~frmMultiAdd() override;

    // The wizard for the emulator, shown modally; true when games were added.
    static bool Run(AppContext& context, int emulatorIndex, QList<ParameterChoice> parameterTemplate,
                    QWidget* parent);

    // Opens the wizard on its first page; false (Message::WizardWithoutEmulator shown) without an emulator.
    [[nodiscard]] bool Open();
    MultiAddWizard& Wizard() { return m_wizard; }
    // Work (a scan, the extensions, the merge) runs on the worker.
    bool Working() const;

    void reject() override;

private:
    void ShowPage();
    void SetWorking(bool working);
    void Next();
    void Back();
    void Browse();
    void ChooseExtensions(const QString& folder);
    void ExtensionsCollected();
    void StartScan();
    void ScanDone();
    void Merge();
    void MergeDone();
    void Stop();
    // Progress and the step's texts from the worker, shown by the window.
    WorkCallbacks Callbacks();
    void ShowProgress();
    QString AskZipExtensions(const QStringList& extensions);

    AppContext& m_context;
    MultiAddWizard m_wizard;
    QString m_nextCaption;
    BackgroundWork* m_work = nullptr;
    std::atomic<bool> m_stopRequested{false};

    std::unique_ptr<ScanRun> m_scan;
    ScanOutcome m_scanOutcome;
    std::unique_ptr<MultiAddMerge> m_merge;
    MergeOutcome m_mergeOutcome;
    QStringList m_extensions;
    QList<int> m_extensionCounts;

    // What the worker reported last; shown by one queued call at a time.
    std::mutex m_reportLock;
    qint64 m_value = 0;
    qint64 m_maximum = 0;
    int m_step = -1;
    std::atomic<bool> m_reportQueued{false};

    QGroupBox* fraInformation = nullptr;
    QLabel* imgStagePicture = nullptr;
    QLabel* lblInfo = nullptr;
    QLabel* lblInfoEnd = nullptr;
    std::array<QRadioButton*, 2> optZips{};
    std::array<QCheckBox*, 2> chkStageOption{};
    QPushButton* cmdResources = nullptr;
    QGroupBox* fraUserInput = nullptr;
    QLineEdit* txtUserInput = nullptr;
    QPushButton* cmdBrowse = nullptr;
    ctlMediaLocationManager* mlmSearchPaths = nullptr;
    QProgressBar* Animation1 = nullptr;
    velmar::ProgressBar* prgUpdate = nullptr;
    QPushButton* cmdBack = nullptr;
    QPushButton* cmdNext = nullptr;
    QPushButton* cmdStop = nullptr;
    QPushButton* cmdCancel = nullptr;
};

} // namespace kavra
