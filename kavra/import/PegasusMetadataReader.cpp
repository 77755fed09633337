/*
 * Reads metadata lists as a stream of games. readField assembles one key with its indented
 * continuation lines, pulling lines through a one-line pushback buffer, and next groups fields
 * into games. A game runs from its "game:" field to the next "game:" or "collection:" field or the
 * end of the file, and fields outside any game are passed over. apply maps each field onto the
 * game, and the media are sorted by the asset table's order before the game is returned.
 */
#include "import/PegasusMetadataReader.h"

#include "import/ImportValues.h"

#include <algorithm>
#include <iterator>

namespace kavra {

namespace {

// Asset keys ("_" and "-" aside, any letter case) by the kind of media item
// each becomes. Each asset is kept; where several give one kind, the first in
// this order takes the kind's item and the others get items of their own.
const struct {
    const char* asset;
    ImportMediaKind kind;
    const char* caption;
} kAssets[] = {
    {"screenshot", ImportMediaKind::Gameplay, "Screenshot"},
    {"screenshots", ImportMediaKind::Gameplay, "Screenshot"},
    {"boxfront", ImportMediaKind::Box, "Box front"},
    {"boxart", ImportMediaKind::Box, "Box art"},
    {"boxfull", ImportMediaKind::Box, "Full box"},
    {"cartridge", ImportMediaKind::Box, "Cartridge"},
    {"marquee", ImportMediaKind::Marquee, "Marquee"},
    {"wheel", ImportMediaKind::Marquee, "Wheel"},
    {"logo", ImportMediaKind::Marquee, "Logo"},
    {"titlescreen", ImportMediaKind::Title, "Title screen"},
    {"video", ImportMediaKind::Video, "Video"},
    {"videos", ImportMediaKind::Video, "Video"},
    {"music", ImportMediaKind::Audio, "Music"},
    {"boxback", ImportMediaKind::Picture, "Box back"},
    {"boxspine", ImportMediaKind::Picture, "Box spine"},
    {"banner", ImportMediaKind::Picture, "Banner"},
    {"poster", ImportMediaKind::Picture, "Poster"},
    {"tile", ImportMediaKind::Picture, "Tile"},
    {"steam", ImportMediaKind::Picture, "Steam grid"},
    {"bezel", ImportMediaKind::Picture, "Bezel"},
    {"panel", ImportMediaKind::Picture, "Control panel"},
    {"cabinetleft", ImportMediaKind::Picture, "Cabinet left"},
    {"cabinetright", ImportMediaKind::Picture, "Cabinet right"},
    {"background", ImportMediaKind::Picture, "Background"},
};

// The place of an asset in that order; -1 for one that is not read.
int AssetRank(QStringView asset)
{
    for (int i = 0; i < int(std::size(kAssets)); ++i) {
        if (asset.compare(QLatin1String(kAssets[i].asset), Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

// Returns the first entry with this caption, so "Screenshot" ranks 0 whether it came from
// "screenshot" or "screenshots", and "Video" ranks 10 for both video keys.
int CaptionRank(const QString& caption)
{
    for (int i = 0; i < int(std::size(kAssets)); ++i) {
        if (caption == QLatin1String(kAssets[i].caption))
            return i;
    }
    return -1;
}

// A flowing text: its lines join with blanks, and "." alone is a paragraph break.
QString FlowingText(const QStringList& lines)
{
    // Starts with one empty paragraph so the first line has a place: lines "a", "b", ".", "c" give
    // "a b\n\nc", and the trim keeps a leading or trailing "." from leaving blank lines.
    QStringList paragraphs{QString()};
    for (const QString& line : lines) {
        if (line == u'.') {
            paragraphs.append(QString());
            continue;
        }
        QString& paragraph = paragraphs.last();
        if (!paragraph.isEmpty())
            paragraph += u' ';
        paragraph += line;
    }
    return paragraphs.join(QStringLiteral("\n\n")).trimmed();
}

bool StartsIndented(const QString& line)
{
    return !line.isEmpty() && (line[0] == u' ' || line[0] == u'\t');
}

} // namespace

PegasusMetadataReader::PegasusMetadataReader(QIODevice& device, const QString& file)
    : GameListReader(file), m_lines(device)
{
}

bool PegasusMetadataReader::readField(Field& field)
{
    // Hands back the pushed-back line first, so a line read past a field's end is not lost. At a
    // plain end of file it returns false without failing, while damage from ListLines is reported
    // as a failure at its line.
    const auto nextLine = [this](QString& line, qint64& number, bool& notUtf8) {
        if (m_hasPending) {
            m_hasPending = false;
            line = m_pending;
            number = m_pendingLine;
            notUtf8 = m_pendingNotUtf8;
            return true;
        }
        if (!m_lines.next(line)) {
            if (!m_lines.damage().isEmpty())
                fail(m_lines.lineNumber(), m_lines.damage());
            return false;
        }
        number = m_lines.lineNumber();
        notUtf8 = m_lines.lastWasNotUtf8();
        return true;
    };
    QString line;
    qint64 number = 0;
    bool notUtf8 = false;
    // The key line.
    for (;;) {
        if (!nextLine(line, number, notUtf8))
            return false;
        if (line.trimmed().isEmpty() || line.startsWith(u'#'))
            continue;
        if (StartsIndented(line)) {
            fail(number, QStringLiteral("an indented line that belongs to no \"key: value\""));
            return false;
        }
        const qsizetype colon = line.indexOf(u':');
        // colon <= 0 covers both a line without ":" and one whose key is empty, such as ": value".
        if (colon <= 0) {
            fail(number, QStringLiteral("\"key: value\" expected"));
            return false;
        }
        field.key = line.left(colon).trimmed().toLower();
        field.line = number;
        field.lines.clear();
        if (const QString value = line.mid(colon + 1).trimmed(); !value.isEmpty())
            field.lines << value;
        // Reset for each field and widened by each continuation line, so apply sees whether any
        // line of this field was not UTF-8.
        m_notUtf8 = notUtf8;
        break;
    }
    // The indented lines that go on with its value.
    while (nextLine(line, number, notUtf8)) {
        if (line.trimmed().isEmpty() || line.startsWith(u'#'))
            continue;
        if (!StartsIndented(line)) {
            // The first unindented line belongs to the next field, so it is kept for the next
            // readField call.
            m_pending = line;
            m_pendingLine = number;
            m_pendingNotUtf8 = notUtf8;
            m_hasPending = true;
            break;
        }
        field.lines << line.trimmed();
        m_notUtf8 = m_notUtf8 || notUtf8;
    }
    // Reaching the end of the file after a key still yields that field; the result is false only
    // when the line source reported damage.
    return !failed();
}

void PegasusMetadataReader::apply(ImportedGame& game, const Field& field) const
{
    const QString& key = field.key;
    // first is empty when the field has no lines; value drops "." markers and joins the rest with
    // spaces, so "title: A" with a continuation line "B" gives "A B".
    const QString first = field.lines.value(0);
    // A flowing text's lines join with blanks; "." alone stands for a paragraph break.
    QStringList words = field.lines;
    words.removeAll(QStringLiteral("."));
    const QString value = words.join(u' ');
    if (key == QLatin1String("file") || key == QLatin1String("files")) {
        // The first file is the game's; the further discs are kept with it.
        for (const QString& file : field.lines) {
            // Several "file" or "files" fields add up: only the first line seen while path is
            // empty becomes the path, and it takes the UTF-8 flag of its whole field.
            if (game.path.isEmpty()) {
                game.path = file;
                game.pathNotUtf8 = m_notUtf8;
            } else {
                game.moreFiles << file;
            }
        }
    } else if (key == QLatin1String("description") || key == QLatin1String("summary")) {
        // The longer text wins: "summary" is its short form.
        const QString text = FlowingText(field.lines);
        if (text.size() > game.description.size())
            game.description = text;
    } else if (key == QLatin1String("title")) {
        game.name = value;
    } else if (key == QLatin1String("developer") || key == QLatin1String("developers")) {
        // Developer always overwrites maker and publisher only fills an empty one, so the
        // developer wins in either order; of several names only the first line is taken.
        game.maker = first;
    } else if (key == QLatin1String("publisher") || key == QLatin1String("publishers")) {
        if (game.maker.isEmpty())
            game.maker = first;
    } else if (key == QLatin1String("genre") || key == QLatin1String("genres")) {
        game.genre = first;
    } else if (key == QLatin1String("players")) {
        game.players = value;
    } else if (key == QLatin1String("release")) {
        game.year = YearOf(value);
    } else if (key == QLatin1String("rating")) {
        game.rating = FractionOf(value, 1);
    } else if (key.startsWith(QLatin1String("assets.")) && !first.isEmpty()) {
        // 7 is the length of "assets."; the key is already lower case, so "assets.Box_Front"
        // arrives as "boxfront" and ranks 2, while keys not in kAssets are dropped.
        QString asset = key.mid(7);
        asset.remove(u'_');
        asset.remove(u'-');
        if (const int rank = AssetRank(asset); rank >= 0)
            game.media.append({kAssets[rank].kind, first, QString::fromLatin1(kAssets[rank].caption)});
    }
}

bool PegasusMetadataReader::next(ImportedGame& game)
{
    Field field;
    // To the next "game:", past collections and what belongs to them.
    while (!m_hasNextGame) {
        if (!readField(field))
            return false;
        if (field.key == QLatin1String("game")) {
            m_nextGame = field;
            m_hasNextGame = true;
        }
    }
    game = ImportedGame();
    game.line = m_nextGame.line;
    game.name = m_nextGame.lines.join(u' ');
    m_hasNextGame = false;
    // The assets in the order that picks each kind's item, whatever order the file gives them in.
    const auto ordered = [&game] {
        // stable_sort keeps the file's order among media of equal rank; "wheel" (rank 7) given
        // before "marquee" (rank 6) ends up after it.
        std::stable_sort(game.media.begin(), game.media.end(), [](const ImportedMedia& a, const ImportedMedia& b) {
            return CaptionRank(a.name) < CaptionRank(b.name);
        });
        return true;
    };
    while (readField(field)) {
        if (field.key == QLatin1String("game")) {
            m_nextGame = field;
            m_hasNextGame = true;
            return ordered();
        }
        // A collection ends the game without being kept, and the next call skips its fields up to
        // the next game.
        if (field.key == QLatin1String("collection"))
            return ordered();
        apply(game, field);
    }
    // At the end of the file the last game is returned; if the lines were damaged it is dropped.
    return !failed() && ordered();
}

} // namespace kavra
