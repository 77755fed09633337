#pragma once

#include <QIODevice>
#include <QList>
#include <QString>

namespace kavra {

class Prompter;

// One entry the configuration entries window offers.
struct ConfigurationEntry {
    QString key;   // the text before the first "=", trimmed; the whole line without one
    QString value; // the text after the "=", trimmed; the key for a line without one
    QString line;  // the whole line, what a chosen entry puts into the parameter box

    bool operator==(const ConfigurationEntry&) const = default;
};

// The entries of an emulator's configuration file, read as a stream so that a
// huge or binary file is listed without being held: a line longer than
// MaximumLineBytes is no entry and is skipped as it streams past, and reading
// ends once MaximumEntries entries were found.
class ConfigurationFileEntries {
public:
    static constexpr qsizetype MaximumLineBytes = 4096;
    static constexpr qsizetype MaximumEntries = 10000;

    struct Result {
        bool readable = false;  // false: show Message::ConfigurationUnreadable with the file's path
        bool complete = true;   // false: stopped at MaximumEntries or by the user
        QList<ConfigurationEntry> entries;
    };

    // Lines starting with "'", ";", "#" or "~" are comments; with
    // `requireEquals` so are lines without "="; each key is listed once
    // (compared ignoring case). `prompter`, when given, shows progress and
    // can stop the reading.
    [[nodiscard]] static Result Read(const QString& path, bool requireEquals, Prompter* prompter = nullptr);
    [[nodiscard]] static Result Read(QIODevice& device, bool requireEquals, Prompter* prompter = nullptr);
};

} // namespace kavra
