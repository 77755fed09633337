#pragma once

#include "app/Settings.h"

#include <QString>
#include <QStringList>

namespace kavra {

class AppContext;

// The first start in an application folder without a catalogue: an empty
// catalogue that loads cleanly (settings, the editable language lists, the
// default emulator icon, empty emulators, games, TSR and groups files, and
// the Resources, BackUp and Output folders). Nothing that is there already is
// written over, and a folder holding any catalogue file is left alone: a
// missing or damaged file of an existing catalogue is reported by the load.
class CatalogueSeed {
public:
    struct [[nodiscard]] Result {
        enum class Outcome {
            NotNeeded, // the folder already holds a catalogue
            Seeded,
            Failed, // nothing of the catalogue was left behind
        };
        Outcome outcome = Outcome::NotNeeded;
        QString file;   // what could not be written
        QString reason; // why

        bool failed() const { return outcome == Outcome::Failed; }
        // "<file>: <reason>", for a failure.
        QString text() const;
    };

    // The files whose presence means the folder holds a catalogue.
    static const QStringList& CatalogueFiles();
    static bool CatalogueExists(const QString& appFolder);

    // The settings of a first start: English texts, both lists shown, all
    // emulators, the usual four media locations.
    static Settings FirstStartSettings();

    // Lays out the empty catalogue when the folder holds none. Runs before the
    // settings are read: without a settings file of its own the context then
    // holds the first start's settings. The shipped lists and icon come from
    // the context's shared data folder.
    static Result SeedEmptyCatalogue(AppContext& context);

    // Message::CatalogueNotCreated with the folder, and the file and reason below it.
    static void Report(AppContext& context, const Result& result);
};

} // namespace kavra
