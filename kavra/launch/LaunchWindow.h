#pragma once

#include <QString>

namespace kavra {

// What a launch asks of the main window around a game. The engine works
// without one; the main window implements it.
class LaunchWindow {
public:
    virtual ~LaunchWindow() = default;

    // Hourglass pointer and a disabled Launch button while a session runs.
    virtual void setLaunchBusy(bool busy) { Q_UNUSED(busy); }
    virtual void minimise() {}
    virtual void restoreNormal() {}
    virtual void stopBackgroundMusic() {}
    // The games list and the information panel show the new statistics.
    virtual void refreshGame(int gameIndex) { Q_UNUSED(gameIndex); }
    // Shows a text file's content in the text display window.
    virtual void showText(const QString& caption, const QString& text)
    {
        Q_UNUSED(caption);
        Q_UNUSED(text);
    }
};

} // namespace kavra
