#pragma once

#include "platform/PosixPlatform.h"
#include "prompts/Prompter.h"
#include "app/AppContext.h"

#include <QProcessEnvironment>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <ostream>

// Readable texts in failure messages.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace kavra::test {

// What one run of kavra-cli left.
struct CliRun {
    int exitCode = -1;
    QString out;
    QString err;
};

// A temporary application folder with the English texts, the default icon and
// settings, whose catalogue the test builds in `context` and writes with the
// engine's own stores before running kavra-cli on it.
class CliFixture : public ::testing::Test {
protected:
    void SetUp() override;

    int AddEmulator(const QString& name, const QString& exe, bool singleImage = false, bool directLaunch = true);
    int AddGame(const QString& name, const QString& file, int emulatorIndex);
    // Writes the emulators, games, TSR and groups files.
    void SaveCatalogue();

    QString AppFile(const QString& name) const { return app.filePath(name); }
    QString TempFile(const QString& name) const { return work.filePath(name); }

    // `childSetup` runs in the child before kavra-cli starts (to drop privileges, say).
    CliRun Run(const QStringList& arguments, const QProcessEnvironment& extra = {},
               const std::function<void()>& childSetup = {}) const;
    // The TSV lines of a listing, header first; fails the test when the run fails.
    QStringList Tsv(const QString& listing, const QStringList& more = {}) const;
    // The fields of the games listing's row of the game so named.
    QStringList GameRow(const QString& name) const;

    QTemporaryDir app;
    QTemporaryDir work; // files outside the application folder
    SilentPrompter prompter;
    PosixPlatform platform;
    AppContext context{app.path(), prompter, platform};
};

// The games listing's column index of a field.
int GameColumn(const char* name);

} // namespace kavra::test
