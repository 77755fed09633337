#pragma once

#include "platform/PosixPlatform.h"
#include "app/AppContext.h"
#include "support/ScriptedPrompter.h"

#include <QMap>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <ostream>

// Readable texts in failure messages.
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace kavra {

inline void PrintTo(const MediaSearchPath& item, std::ostream* os)
{
    *os << '{' << item.strLongName.toStdString() << " | " << item.strShortName.toStdString() << " | "
        << item.strSearchPath.toStdString() << " | " << item.mtpMediaType << (item.booPlayInBackground ? " | in background" : "")
        << '}';
}

} // namespace kavra

namespace kavra::test {

// The POSIX services with a fixed volume label and, on request, a drive
// that is not ready.
class GameFilesPlatform : public PosixPlatform {
public:
    DriveInfo driveOf(const QString& path) const override;
    bool isVolumeReadable(const QString& root) const override;
    QString volumeLabel(const QString& root) const override;

    QString notReadyFolder; // paths under it lie on a drive without media
};

// A fresh application context on a temporary folder, with the shipped English
// run-time texts and helpers to lay out emulators, games, files and archives.
class GameFilesFixture : public ::testing::Test {
protected:
    void SetUp() override;

    QString path(const QString& relative) const { return dir.filePath(relative); }
    QString write(const QString& relative, const QByteArray& bytes) const;
    // A ZIP archive holding the given entries (name -> content).
    QString makeZip(const QString& relative, const QMap<QString, QByteArray>& entries) const;
    void makeFolder(const QString& relative) const;

    int addEmulator(const QString& name, bool singleImage);
    int addGame(int emulator, const QString& file, const QString& name = QStringLiteral("Unnamed"));
    // Writes a resource file and registers it for the emulator.
    QString registerResource(int emulator, const QString& relative, const QByteArray& bytes);

    Catalogue& catalogue() { return context.catalogue; }

    QTemporaryDir dir;
    ScriptedPrompter prompter;
    GameFilesPlatform platform;
    AppContext context{dir.path(), prompter, platform};
};

} // namespace kavra::test
