#pragma once

#include <QList>
#include <QString>
#include <optional>

namespace kavra {

struct EmulatorRecord;

// Path prefixes rewritten while an emulator is imported, so that a script can
// move a definition between machines: C:\Emus=/home/me/emus turns
// C:\Emus\mame\mame.exe into /home/me/emus/mame/mame.exe.
class ImportPathMap {
public:
    struct Mapping {
        QString from;
        QString to;
    };

    // "OLD=NEW", split at the first "="; nullopt when a side is empty or holds a line break.
    static std::optional<Mapping> Parse(const QString& text);

    explicit ImportPathMap(QList<Mapping> mappings);

    // The text with the path that starts it, or one that starts after a
    // blank, "=" or a quote, moved: the longest prefix that matches a whole
    // folder or file name wins, one rewrite per text. A Windows prefix (a
    // drive or a "\") matches in any letter case, and when the new prefix is
    // not a Windows one the rest of the text takes "/" for "\".
    QString Map(const QString& text) const;

    // Every path the emulator holds: its files and folders, its media
    // locations and its parameter texts.
    void Apply(EmulatorRecord& emulator) const;

private:
    QString mapAt(const QString& text, qsizetype at) const;

    QList<Mapping> m_mappings; // longest prefix first
};

} // namespace kavra
