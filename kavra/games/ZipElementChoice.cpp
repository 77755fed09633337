/*
 * Settles which entry of a game's ZIP file is the element: an unreadable ZIP is reported to the
 * user, folder entries are dropped, a lone file is taken without asking, and otherwise the picker
 * decides.
 */
#include "games/ZipElementChoice.h"

#include "localisation/clsLocaliser.h"
#include "prompts/Prompter.h"
#include "zip/ZipReader.h"

namespace kavra {

ZipElementChoice::Choice ZipElementChoice::DisplayZIPFiles(clsLocaliser& texts, const QString& zipPath,
                                                           const Picker& picker)
{
    ZipReader reader(zipPath);
    if (reader.list() != ZipReader::Ok) {
        texts.DisplayMessage(Message::ZipUnreadable, zipPath, msgbox::Exclamation);
        return {Result::Unreadable, {}};
    }
    QStringList files;
    for (const QString& entry : reader.entryNames()) {
        if (!entry.isEmpty() && !entry.endsWith(u'/'))
            files.append(entry);
    }
    if (files.isEmpty())
        return {Result::NoFiles, {}};
    if (files.size() == 1)
        return {Result::Single, files.first()};
    // No picker, no answer, or an answer that is not among the listed files all leave no element.
    const std::optional<QString> picked = picker ? picker(files) : std::nullopt;
    if (!picked || !files.contains(*picked))
        return {Result::NonePicked, {}};
    return {Result::Picked, *picked};
}

} // namespace kavra
