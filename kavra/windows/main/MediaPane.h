#pragma once

#include "catalogue/CatalogueIds.h"

#include <QPointer>
#include <QWidget>

class QTimer;
namespace pictavo {
class MediaDisplayer;
}

namespace kavra {

class AppContext;

// The lower right pane of the main window: the media viewer of the selected
// emulator or game, the timers that load a game's media once the selection
// rests and step through the tabs, and the viewer's pop-up menu. Showing
// media never takes the keyboard focus from where the user left it.
class MediaPane : public QWidget {
    Q_OBJECT
public:
    explicit MediaPane(AppContext& context, QWidget* parent = nullptr);

    // The scale mode and smoothing of the settings.
    void ApplySettings();
    // The emulator's own picture (or the product logo) and information file.
    void ShowEmulator(int emulatorIndex);
    // The game's media, 250 ms from now unless another selection comes first;
    // -1 shows nothing more for a game and stops the pending load.
    void ShowGameSoon(int gameIndex);
    // Loads the pending game's media now (what the timer does).
    void LoadGameMedia();
    // A game's media is shown, or about to be.
    bool ShowsGame() const { return m_pendingGame >= 0 || m_shownGame >= 0; }
    void StopBackgroundMusic();
    // The picture toggling pauses while another window is open.
    void PauseToggling();
    void ResumeToggling();
    // Choices of the viewer's pop-up menu, kept in the settings.
    void SetScaleMode(int mode);
    void SetSmoothing(bool on);
    void SetToggling(bool on);

Q_SIGNALS:
    void FullPreviewClosed();
    void PopUpRequested();

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The emulator's picture (else the product logo) and its information file.
    void AddEmulatorMedia(EmulatorId emulator);
    void AddEmulatorInfoFile(EmulatorId emulator);
    // Shows tab `preferred` by caption (else the first) without moving the focus.
    void ShowTab(const QString& preferredCaption);
    QString CurrentCaption() const;
    void ToggleNextPicture();
    void WatchFocus(QObject* object);
    void FocusChanged(QWidget* before, QWidget* now);

    AppContext& m_context;
    int m_pendingGame = -1;
    int m_shownGame = -1;
    bool m_focusTaken = false;

    // The main window wires the pane's controls into its own: tab order, texts, timers.
    friend class frmMain;
    pictavo::MediaDisplayer* mdvMediaViewer = nullptr;
    QTimer* tmrRefreshImage = nullptr;
    QTimer* tmrImageDisplay = nullptr;
    QTimer* tmrTogglePictures = nullptr;
};

} // namespace kavra
