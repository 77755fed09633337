#pragma once

#include "catalogue/MediaSearchPath.h"
#include "catalogue/ReadResult.h"
#include "files/FileWrite.h"
#include "files/TextFile.h"

#include <QList>
#include <QString>

class QIODevice;

namespace kavra {

class LineSource;

// Main window placement as stored in "Main form position=", in twips.
struct MainFormPlacement {
    bool maximised = false;
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

// The user's preferences and the remembered state of the main window, one
// member per line of the settings file "Kavra.INI". The file is positional:
// lines are taken in a fixed order and older versions lack some of them.
class Settings {
public:
    static constexpr int CurrentVersion = 20;
    static constexpr auto FileName = "Kavra.INI";

    QString gstrEmulatorPath;
    QString gstrEmulationPath;
    QList<MediaSearchPath> gudtDefaultMediaLocations{MediaSearchPath{}};
    bool gbooDynamicReading = false;
    bool gbooShowListCount = false;
    bool gbooUseDefaultViewers = false;
    bool gbooDeleteExtractedFiles = false;
    bool gbooDisplayCommandLine = false;
    bool gbooDisableScreenSaver = false;
    bool gbooSelectByRow = false;
    bool gbooMinimiseDuringEmulation = false;
    QString gstrFont;
    QString gstrLanguage;
    quint8 gbytEmulatorListType = 0;
    quint8 gbytParameterView = 0;
    bool gbooOutputToScreen = false;
    qint16 gintCurrentGroup = 0; // -1 = all emulators
    QString gstrSelectedEmulatorNames; // "|Alpha||Beta|"
    qint32 glngPreviewMode = 0;
    bool gbooAlwaysUpdateGames = false;
    bool gbooDisableWindowsKeys = false;
    bool gbooFlatListViews = false;
    bool gbooSmoothImages = false;
    bool gbooValidateZips = false;
    bool gbooSelectAfterAdvanced = false;
    bool gbooIgnoreSingleCRLF = false;
    qint32 glngMaxInfoWidth = 0;
    bool gbooTogglePreviews = false;
    float gsngToggleDelay = 0; // milliseconds
    bool gbooBackupOnExit = false;
    qint32 glngGameListMode = 0;
    QString gstrMainFormPosition; // "left|top|width|height|"
    QString gstrFavouritesIcon;
    double gdblFavouritesGroups = 0;
    // Splitter bar positions in twips: 32 bits, so wide screens do not wrap.
    qint32 gsngSplitter1 = 0;
    qint32 gsngSplitter2 = 0;
    qint32 gsngSplitter3 = 0;
    bool gbooShowEmulatorList = false;
    bool gbooShowParameterList = false;
    bool gbooCheckGameWorks = false;
    bool gbooShowEmulatorReadme = false;
    bool gbooAutoShowEmulatorList = false;

    // Reads any file version up to the current one from `device`; an error
    // names `fileName`, the line and the reason. The values read until then
    // are kept.
    ReadResult ReadSettings(QIODevice& device, const QString& fileName);
    // The same from the file at `path` (named by its file name).
    ReadResult ReadSettings(const QString& path);
    // Writes the current version atomically; the window state members must be
    // up to date first. False when the file cannot be written.
    FileWrite WriteSettings(const QString& path) const;
    FileContent Content() const;

    // Placement from gstrMainFormPosition; a negative left edge means maximised.
    MainFormPlacement MainFormPosition() const;

    bool operator==(const Settings&) const = default;

private:
    void ReadPathsAndDisplayLines(LineSource& source, int version);
    void ReadSessionLines(LineSource& source, int version);
    void ReadWindowLines(LineSource& source, int version);
};

} // namespace kavra
