#include "import/EmulatorImport.h"

#include "app/AppContext.h"
#include "catalogue/EmulatorsStore.h"
#include "prompts/Prompter.h"
#include "app/CatalogueStorage.h"

namespace kavra {

QString EmulatorImport::Result::text() const
{
    switch (outcome) {
    case Outcome::Imported:
        return QString();
    case Outcome::Unreadable:
        return error ? error->text() : QString();
    case Outcome::NameTaken:
    case Outcome::NameUnusable:
        return EmulatorNames::ProblemText(name);
    }
    return QString();
}

EmulatorImport::EmulatorImport(AppContext& context) : m_context(context) {}

EmulatorImport::Result EmulatorImport::Import(const QString& path, const Adjust& adjust)
{
    Undo();
    Catalogue& catalogue = m_context.catalogue;
    m_before = Before{catalogue.emulatorIdEnd(), catalogue.gstrEmulatorIcons.size()};
    Result result;
    if (const ReadResult read = CatalogueStorage::ImportEmulator(m_context, path, adjust); !read) {
        Undo();
        result.outcome = Outcome::Unreadable;
        result.error = read.error();
        return result;
    }
    // The new emulator takes the next handle.
    m_emulator = m_before->emulators;
    // Games name their emulator in the files: a second emulator of the same
    // name would take the first one's games at the next load.
    EmulatorRecord& imported = catalogue.emulator(EmulatorId(m_emulator));
    result.name = EmulatorNames::CheckName(catalogue, imported.strName, m_emulator);
    if (result.name.ok()) {
        // Blanks around a name are not part of it, here as in the editor.
        imported.strName = result.name.name;
        result.emulator = m_emulator;
        return result;
    }
    Undo();
    result.outcome = result.name.problem == EmulatorNames::Problem::Duplicate ? Outcome::NameTaken
                                                                              : Outcome::NameUnusable;
    return result;
}

void EmulatorImport::Undo()
{
    if (!m_before)
        return;
    Catalogue& catalogue = m_context.catalogue;
    catalogue.TakeBackEmulators(EmulatorId(m_before->emulators));
    catalogue.gstrEmulatorIcons.resize(m_before->icons);
    m_before.reset();
    m_emulator = -1;
}

void EmulatorImport::Confirm()
{
    m_before.reset();
}

void EmulatorImport::ReportFailure(AppContext& context, const QString& path, const Result& result)
{
    // One message: the name taken says what to do itself; any other failure
    // says the catalogue is unchanged and names the file and why.
    clsLocaliser& localiser = context.localiser;
    if (result.outcome == Outcome::NameTaken)
        localiser.DisplayMessage(Message::ImportedNameTaken, result.name.name, msgbox::Exclamation);
    else
        localiser.DisplayMessage(Message::EmulatorNotImported, path, msgbox::Exclamation,
                                 path + QStringLiteral(": ") + result.text());
}

} // namespace kavra
