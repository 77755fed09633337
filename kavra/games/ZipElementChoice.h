#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace kavra {

class clsLocaliser;

// Which file inside a game's ZIP file is passed to the emulator, as the game
// manager chooses it: the one file when there is one, else the user picks.
class ZipElementChoice {
public:
    // Shows the entries and answers the picker's current item, or none.
    using Picker = std::function<std::optional<QString>(const QStringList& entries)>;

    enum class Result {
        Unreadable, // Message::ZipUnreadable was shown; the element stays as it was
        NoFiles,    // empty, or folders only: no element
        Single,     // the one file is the element, without asking
        Picked,
        NonePicked, // the picker closed with no item current: no element
    };
    struct Choice {
        Result result = Result::Unreadable;
        QString element;
    };

    // Folder entries are no files to pass to an emulator and are not offered.
    [[nodiscard]] static Choice DisplayZIPFiles(clsLocaliser& texts, const QString& zipPath, const Picker& picker);
};

} // namespace kavra
