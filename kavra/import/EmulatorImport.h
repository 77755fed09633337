#pragma once

#include "catalogue/EmulatorRecord.h"
#include "catalogue/ReadResult.h"
#include "emulators/EmulatorNames.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace kavra {

class AppContext;

// Adding the emulator of a single-emulator file to the catalogue, so that it
// can be taken back exactly while it is pending: the emulators and the icon
// list as they were, the catalogue byte for byte the same on the next save.
// The import wizard and kavra-cli share it.
class EmulatorImport {
public:
    enum class Outcome {
        Imported,
        Unreadable,   // missing, truncated or not an emulator file
        NameTaken,    // the catalogue has an emulator of that name
        NameUnusable, // empty, too long, or holding characters names cannot
    };

    struct Result {
        Outcome outcome = Outcome::Imported;
        int emulator = -1;                 // the new emulator's handle value when imported
        std::optional<ReadError> error;    // when unreadable
        EmulatorNames::Check name;         // when the name is taken or unusable

        [[nodiscard]] bool ok() const { return outcome == Outcome::Imported; }
        // One line: why the file could not be imported.
        QString text() const;
    };

    // Called on the emulator read from the file before its icon is looked for.
    using Adjust = std::function<void(EmulatorRecord&)>;

    explicit EmulatorImport(AppContext& context);

    // Takes back a pending import first. On failure nothing stays changed.
    [[nodiscard]] Result Import(const QString& path, const Adjust& adjust = {});

    bool Pending() const { return m_before.has_value(); }
    int Emulator() const { return m_emulator; }
    // Takes the pending emulator out again, exactly.
    void Undo();
    // The emulator stays; nothing is pending any more.
    void Confirm();

    // Tells the user in one message why the file could not be imported:
    // Message::ImportedNameTaken with the name taken, else Message::EmulatorNotImported with the file and the
    // reason below it.
    static void ReportFailure(AppContext& context, const QString& path, const Result& result);

private:
    struct Before {
        int emulators = 0; // the handle the new emulator gets
        qsizetype icons = 0;
    };

    AppContext& m_context;
    std::optional<Before> m_before;
    int m_emulator = -1;
};

} // namespace kavra
