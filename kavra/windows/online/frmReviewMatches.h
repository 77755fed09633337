#pragma once

#include "online/ScrapeRequest.h"
#include "windows/shared/ToolDialog.h"

#include <functional>

class QLabel;
class QLineEdit;
class QListWidget;
class QPixmap;
class QPushButton;

namespace kavra {

// The review of the games whose online match is uncertain, one game at a
// time: its candidates side by side with their box art (fetched and decoded
// while the window goes on), the name, year, maker, platform and source of
// each. Choose takes a candidate (Enter, or a double click), Skip leaves the
// game as it is (Escape), and a typed name is searched for again. The window
// closes after the last game; Close leaves the rest for later.
class frmReviewMatches : public ToolDialog {
    Q_OBJECT
public:
    struct Hooks {
        // The user's answer for the game at `item` of the list.
        std::function<void(int item, const ReviewAnswer& answer)> answer;
        // A candidate's picture: `done` gets its file later (empty: none).
        std::function<void(int item, const SourceCandidate& candidate, std::function<void(const QString& path)> done)>
            picture;
    };

    frmReviewMatches(AppContext& context, QList<UncertainMatch> matches, Hooks hooks, QWidget* parent = nullptr);

    // The game on show, as its place in the list; -1 once all are answered.
    int Shown() const { return m_shown; }
    // A search again for the game at `item` found candidates to choose from.
    void SearchedAgain(int item, const UncertainMatch& match);
    // A search again for the game at `item` ended without candidates: the
    // game took what it found (`taken`), or nothing was found.
    void SearchEnded(int item, bool taken);
    // Pictures shown so far, for the tests: rows whose picture is the candidate's own.
    int PicturesShown() const;

    // Escape skips the game on show.
    void reject() override;

private:
    QLabel* lblHeading = nullptr;
    QLabel* lblFile = nullptr;
    QLabel* lblCandidates = nullptr;
    QListWidget* lstCandidates = nullptr;
    QLabel* lblStatus = nullptr;
    QPushButton* cmdChoose = nullptr;
    QPushButton* cmdSkip = nullptr;
    QLabel* lblSearch = nullptr;
    QLineEdit* txtSearch = nullptr;
    QPushButton* cmdSearch = nullptr;
    QPushButton* cmdClose = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Show(int item);
    void ShowCandidates();
    void Choose();
    void Skip();
    void SearchAgain();
    void Next();
    void SetWaiting(bool waiting);
    void PictureArrived(int generation, int row, const QString& path);
    QPixmap Placeholder(const QString& text) const;

    QList<UncertainMatch> m_matches;
    QList<bool> m_answered;
    Hooks m_hooks;
    int m_shown = -1;
    // Counts the candidate lists shown: a picture of an earlier one is dropped.
    int m_generation = 0;
    bool m_waiting = false;
    QSize m_pictureSize;
};

} // namespace kavra
