#pragma once

#include <QImage>
#include <QString>

namespace kavra {

// Lays out a ready application folder: language files, icons, logo, help
// page, and a small catalogue of demo emulators and games.
class DemoFolder {
public:
    // `dataFolder` holds the shipped files (Languages, Emulator Icons,
    // Resources, Help); `emulatorProgram` is the demo emulator to copy in.
    DemoFolder(QString appFolder, QString dataFolder, QString emulatorProgram);

    // False with `error` set when a file could not be written.
    bool Build(QString* error);

    static constexpr int GameCount = 12;

    // Pictures the installation ships; drawn so the data folder can be
    // regenerated without outside tools.
    static QImage LogoPicture();
    static QImage IconPicture(const QColor& colour, const QString& letter);
    static QImage Screenshot(const QString& title, int seed);

private:
    bool CopyDataFiles();
    bool WriteCatalogue();
    bool Copy(const QString& from, const QString& to);
    bool Fail(const QString& message);

    QString m_app;
    QString m_data;
    QString m_emulator;
    QString m_error;
};

} // namespace kavra
