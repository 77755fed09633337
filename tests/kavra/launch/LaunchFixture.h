#pragma once

#include "catalogue/ParameterType.h"
#include "launch/LaunchWindow.h"
#include "platform/PosixPlatform.h"
#include "app/AppContext.h"
#include "support/ScriptedPrompter.h"

#include <QList>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace kavra::test {

// The real POSIX services, with the screen saver and task keys recorded
// instead of changed, and optionally one folder standing for a removable disk.
class RecordingPlatform : public PosixPlatform {
public:
    DriveInfo driveOf(const QString& path) const override
    {
        if (removableRoot.isEmpty() || !path.startsWith(removableRoot))
            return PosixPlatform::driveOf(path);
        return {DriveInfo::Kind::Removable, removableRoot, removableRoot};
    }
    bool isVolumeReadable(const QString& root) const override
    {
        return root == removableRoot ? diskReadable : PosixPlatform::isVolumeReadable(root);
    }
    QString volumeLabel(const QString& root) const override
    {
        return root == removableRoot ? diskLabel : PosixPlatform::volumeLabel(root);
    }

    bool setScreenSaverActive(bool active) override
    {
        screenSaverCalls.append(active);
        screenSaverActive = active;
        return true;
    }
    void setTaskKeysBlocked(bool blocked) override
    {
        taskKeyCalls.append(blocked);
        taskKeysBlocked = blocked;
    }

    int openWithDefaultProgram(const QString& path) override
    {
        opened << path;
        return openresult::Started;
    }

    QString removableRoot;
    bool diskReadable = false;
    QString diskLabel;
    QStringList opened;
    bool screenSaverActive = true;
    bool taskKeysBlocked = false;
    QList<bool> screenSaverCalls;
    QList<bool> taskKeyCalls;
};

class RecordingWindow : public LaunchWindow {
public:
    void setLaunchBusy(bool value) override { busy.append(value); }
    void minimise() override { events << QStringLiteral("minimise"); }
    void restoreNormal() override { events << QStringLiteral("restore"); }
    void showText(const QString& caption, const QString& text) override { shown.append({caption, text}); }

    QList<bool> busy;
    QStringList events;
    QList<QStringList> shown;
};

// A temporary application folder with the English language texts, an
// emulator folder holding the test emulator, and a catalogue to fill.
class LaunchFixture : public ::testing::Test {
public:
    LaunchFixture();

    QString path(const QString& relative) const { return dir.filePath(relative); }
    // Copies the recording test emulator to `relative` (under the temporary folder).
    QString installRecorder(const QString& relative) const;
    // Writes an executable /bin/sh script.
    QString installScript(const QString& relative, const QByteArray& body) const;
    int addEmulator(const EmulatorRecord& emulator) { return context.catalogue.AddEmulator(emulator).value; }
    int addGame(const QString& name, const QString& file, int emulator, const QString& parameterOn = QString());
    // Archive built entry by entry, so that hostile names are possible.
    static void writeZip(const QString& archive, const QList<std::pair<QString, QByteArray>>& entries);

    QTemporaryDir dir;
    ScriptedPrompter prompter;
    RecordingPlatform platform;
    AppContext context;
    QString recordFile;
};

} // namespace kavra::test
