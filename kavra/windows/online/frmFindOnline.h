#pragma once

#include "online/OnlineSettings.h"
#include "online/PlatformTable.h"
#include "online/ScrapeCache.h"
#include "online/ScrapeRequest.h"
#include "windows/shared/ToolDialog.h"

#include <QPointer>

#include <array>
#include <memory>
#include <vector>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTreeWidget;
namespace velmar {
class ProgressBar;
}

namespace kavra {

class CredentialStore;
class ScrapeRun;
class frmReviewMatches;

// "Find names and pictures online": an emulator's games looked up in the
// online game databases (ScrapeRun), with the fields, media kinds and
// sources chosen here. The run works in the event loop while the window
// shows its progress, what it does and the problems per game; Stop, Escape
// and closing the window end it between requests, keeping what was done.
// Whatever a run or a review changed is saved when it ends. Games whose
// match is uncertain wait for the review (frmReviewMatches).
class frmFindOnline : public ToolDialog {
    Q_OBJECT
public:
    // `selectedGame` is the game selected in the main window's list (-1: none).
    frmFindOnline(AppContext& context, CredentialStore& accounts, int selectedGame, QWidget* parent = nullptr);
    ~frmFindOnline() override;

    // Looks up all the games of each emulator in turn, as chosen in the
    // window (the setup wizard's new emulators).
    void RunFor(const QList<int>& emulators);

    // A run or a review's work is under way.
    bool Busy() const;
    // What the runs so far came to, one per run.
    const QList<ScrapeSummary>& Summaries() const { return m_summaries; }
    // The games waiting for the review.
    qsizetype UncertainCount() const { return m_uncertain.size(); }
    // Opens the review of the uncertain games (the Review button).
    void ReviewUncertain();

    void reject() override;

private:
    QLabel* lblEmulator = nullptr;
    QComboBox* cboEmulator = nullptr;
    QLabel* lblSystem = nullptr;
    QGroupBox* fraGames = nullptr;
    std::array<QRadioButton*, 3> optGames{};
    QGroupBox* fraFields = nullptr;
    std::array<QCheckBox*, 7> chkField{};  // in the order of AllScrapeFields()
    QGroupBox* fraMedia = nullptr;
    std::array<QCheckBox*, 6> chkMedia{};  // in the order of AllMediaKinds()
    QGroupBox* fraSources = nullptr;
    QListWidget* lstSources = nullptr;
    QPushButton* cmdUp = nullptr;
    QPushButton* cmdDown = nullptr;
    QCheckBox* chkOffline = nullptr;
    QCheckBox* chkOverwrite = nullptr;
    velmar::ProgressBar* prgProgress = nullptr;
    QPushButton* cmdStop = nullptr;
    QLabel* lblActivity = nullptr;
    QTreeWidget* lvwProblems = nullptr;
    QLabel* lblSummary = nullptr;
    QPushButton* cmdStart = nullptr;
    QPushButton* cmdReview = nullptr;
    QPushButton* cmdClose = nullptr;

Q_SIGNALS:
    // The catalogue was saved with new details or pictures: the main window shows them.
    void GamesChanged();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum GamesChoice { AllGames = 0, SelectedGame = 1, MissingSomething = 2 };
    struct Uncertain {
        int run = -1;
        UncertainMatch match;
        bool answered = false;
    };

    QGroupBox* MakeGamesFrame();
    QGroupBox* MakeFieldsFrame();
    QGroupBox* MakeMediaFrame();
    QGroupBox* MakeSourcesFrame();
    void KeepBaseCaptions();
    void FillSources();
    void MoveSource(int by);
    void EmulatorChosen();
    void UpdateCommands();
    QStringList SourceOrder() const;
    // The name of a system of the platforms table, by its id; empty when unknown.
    QString SystemName(const QString& systemId) const;
    ScrapeRequest Request() const;
    void UsePriorities();

    void Start();
    void StartNext();
    void Stop();
    void SetBusy(bool busy);
    ScrapeCallbacks CallbacksOf(int run);
    void Progress(qint64 done, qint64 total, const QString& game);
    void AddProblem(const QString& source, const QString& game, const QString& reason);
    void TakeUncertain(int run, const UncertainMatch& match);
    void RunEnded(int run, const ScrapeSummary& summary);
    void Save(ScrapeRun& run, const ScrapeSummary& summary);
    QString SummaryText(const ScrapeSummary& summary) const;
    void ShowSummary();
    void ReviewAnswered(int item, const ReviewAnswer& answer);

    CredentialStore& m_accounts;
    int m_selectedGame;
    OnlineSettings m_settings;
    PlatformTable m_platforms;
    std::unique_ptr<ScrapeCache> m_cache;
    QStringList m_shownOrder;  // the sources' order as the window opened
    QStringList m_baseCaptions; // of optGames, as the language files give them
    std::vector<std::unique_ptr<ScrapeRun>> m_runs;
    QList<int> m_runEmulators;
    QList<int> m_queue;         // emulators still to run
    QList<ScrapeSummary> m_summaries;
    QStringList m_summaryLines;
    QList<Uncertain> m_uncertain;
    int m_reviewTaken = 0;   // games the review gave a match
    int m_reviewSkipped = 0;
    bool m_changedSinceSave = false;
    bool m_busy = false;
    bool m_stopAsked = false;
    // A search again from the review: the item, and what it came to.
    int m_searching = -1;
    bool m_searchFound = false;
    QPointer<frmReviewMatches> m_review;
};

} // namespace kavra
