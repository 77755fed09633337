#include "tools/PegasusMetadataReader.h"

#include "tools/ImportValues.h"

namespace kavra {

namespace {

// Asset keys by the kind of media item each becomes; "_" and "-" aside.
const struct {
    const char* asset;
    ImportMediaKind kind;
} kAssets[] = {
    {"screenshot", ImportMediaKind::Gameplay}, {"screenshots", ImportMediaKind::Gameplay},
    {"boxfront", ImportMediaKind::Box},        {"boxart", ImportMediaKind::Box},
    {"cartridge", ImportMediaKind::Box},       {"marquee", ImportMediaKind::Marquee},
    {"logo", ImportMediaKind::Marquee},        {"wheel", ImportMediaKind::Marquee},
    {"titlescreen", ImportMediaKind::Title},   {"video", ImportMediaKind::Video},
    {"videos", ImportMediaKind::Video},
};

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
        if (colon <= 0) {
            fail(number, QStringLiteral("\"key: value\" expected"));
            return false;
        }
        field.key = line.left(colon).trimmed().toLower();
        field.line = number;
        field.lines.clear();
        if (const QString value = line.mid(colon + 1).trimmed(); !value.isEmpty())
            field.lines << value;
        m_notUtf8 = notUtf8;
        break;
    }
    // The indented lines that go on with its value.
    while (nextLine(line, number, notUtf8)) {
        if (line.trimmed().isEmpty() || line.startsWith(u'#'))
            continue;
        if (!StartsIndented(line)) {
            m_pending = line;
            m_pendingLine = number;
            m_pendingNotUtf8 = notUtf8;
            m_hasPending = true;
            break;
        }
        field.lines << line.trimmed();
        m_notUtf8 = m_notUtf8 || notUtf8;
    }
    return !failed();
}

void PegasusMetadataReader::apply(ImportedGame& game, const Field& field) const
{
    const QString& key = field.key;
    const QString first = field.lines.value(0);
    // A flowing text's lines join with blanks; "." alone stands for a paragraph break.
    QStringList words = field.lines;
    words.removeAll(QStringLiteral("."));
    const QString value = words.join(u' ');
    if (key == QLatin1String("file") || key == QLatin1String("files")) {
        if (game.path.isEmpty()) {
            game.path = first;
            game.pathNotUtf8 = m_notUtf8;
        }
    } else if (key == QLatin1String("title")) {
        game.name = value;
    } else if (key == QLatin1String("developer") || key == QLatin1String("developers")) {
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
        QString asset = key.mid(7);
        asset.remove(u'_');
        asset.remove(u'-');
        for (const auto& known : kAssets) {
            if (asset == QLatin1String(known.asset))
                game.media.append({known.kind, first});
        }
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
    while (readField(field)) {
        if (field.key == QLatin1String("game")) {
            m_nextGame = field;
            m_hasNextGame = true;
            return true;
        }
        if (field.key == QLatin1String("collection"))
            return true;
        apply(game, field);
    }
    return !failed();
}

} // namespace kavra
