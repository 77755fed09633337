#pragma once

#include "launch/DesktopPlatform.h"
#include "app/AppContext.h"
#include "app/CatalogueLock.h"

#include <QString>

#include <memory>
#include <optional>

namespace kavra::cli {

class TerminalPrompter;
struct CommandInput;

// The catalogue of one application folder as a command works on it: loaded
// whole or not at all, searched by name, and saved file by file, so a command
// rewrites only what it changed and never a file that failed to load.
class CliCatalogue {
public:
    CliCatalogue(const QString& appFolder, TerminalPrompter& prompter);

    // What a command does with the catalogue. One that changes it holds the
    // catalogue lock from before loading to the end, and fails while Kavra
    // or another command holds it.
    enum class Access { Read, Change };

    // Settings, texts, emulators, games, TSRs and groups; with `withResources`
    // also the resource registry. Throws CommandError when a file is missing
    // or damaged, or when the catalogue is in use.
    void Load(Access access, bool withResources = false);

    // The emulator so named (case ignored; not the favourites entry); throws when none is.
    int EmulatorNamed(const QString& name) const;
    // The game so named (case ignored), else the game at that index; with an
    // emulator only among its games. Throws when none or several match.
    int GameNamed(const QString& nameOrIndex, int emulatorIndex = -1) const;
    // Catalogued games of the emulator (removed ones and the spare slot left out); -1: all.
    QList<int> Games(int emulatorIndex = -1) const;

    // Saves the files as one change: every one or, when one cannot be
    // saved, none (throws CommandError then). The genre and country lists go
    // with the games when they grew, since games point into them. Load the
    // catalogue `withResources` before saving the resource registry.
    void Save(CatalogueFileSet files);

    // Leaves the catalogue, which the command is done with, to the end of the
    // process (see CommandInput::keepUntilExit): freeing a large one takes
    // longer than many a command. Its lock is released first, since the end
    // of the process skips what freeing would do; nothing is saved afterwards.
    static void KeepUntilExit(std::shared_ptr<CliCatalogue> catalogue, CommandInput& input);

    AppContext& context() { return m_context; }
    const AppContext& context() const { return m_context; }

private:
    void RecoverInterruptedSaves(Access access);

    QString m_appFolder;
    std::optional<CatalogueLock> m_lock;
    TerminalPrompter& m_prompter;
    DesktopPlatform m_platform;
    AppContext m_context;
    QStringList m_loadedGenres;
    QStringList m_loadedOrigins;
};

} // namespace kavra::cli
