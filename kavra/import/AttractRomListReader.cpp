/*
 * Reads Attract-Mode romlists line by line into imported games, taking each field by the columns
 * of the latest header and turning each ROM name into a game file path. next() skips comment and
 * blank lines, splits the rest and flags fields that are not UTF-8, while gameFile() searches the
 * list's folder and then the emulator's rom paths. Each emulator's configuration and each folder's
 * listing are read once and cached, so later lines add no disk reads for them.
 */
#include "import/AttractRomListReader.h"

#include "text/AnsiText.h"
#include "import/ImportValues.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace kavra {

namespace {

// The column order used until a "#Name;..." header replaces it whole.
const QStringList kUsualColumns = QStringLiteral(
                                      "Name;Title;Emulator;CloneOf;Year;Manufacturer;Category;Players;Rotation;Control;"
                                      "Status;DisplayCount;DisplayType;AltRomname;AltTitle;Extra;Buttons;Series;"
                                      "Language;Region;Rating")
                                      .split(u';');

// The value of one "key value" line of an Attract-Mode configuration file.
QString ConfigValue(const QString& line, QLatin1String key)
{
    const QString trimmed = line.trimmed();
    // The key must be followed by a blank: "rompathx a" gives nothing for "rompath", and a line
    // holding only the key gives an empty value.
    if (!trimmed.startsWith(key) || trimmed.size() == key.size() || !trimmed[key.size()].isSpace())
        return {};
    return trimmed.mid(key.size()).trimmed();
}

} // namespace

AttractRomListReader::AttractRomListReader(QIODevice& device, const QString& file)
    : GameListReader(file), m_lines(device), m_folder(QDir::cleanPath(QFileInfo(file).absolutePath())), m_columns(kUsualColumns)
{
}

void AttractRomListReader::readHeader(const QString& line)
{
    // "#Name;Title;..." names the columns of the lines that follow.
    const QStringList columns = line.mid(1).split(u';');
    // Only a line whose first column is Name, in any case, and which names more than one column is
    // a header; any other "#" line leaves the columns as they were.
    if (columns.size() > 1 && columns.first().trimmed().compare(QLatin1String("Name"), Qt::CaseInsensitive) == 0) {
        m_columns.clear();
        for (const QString& column : columns)
            m_columns << column.trimmed();
    }
}

qsizetype AttractRomListReader::column(const char* name) const
{
    for (qsizetype i = 0; i < m_columns.size(); ++i) {
        if (m_columns[i].compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

QString AttractRomListReader::field(const Fields& fields, const char* name) const
{
    const qsizetype at = column(name);
    // A column that the header lacks, or that lies beyond the line's last field, reads as empty.
    return at >= 0 ? fields.values.value(at) : QString();
}

AttractRomListReader::Fields AttractRomListReader::splitFields(const QString& line) const
{
    Fields fields;
    // A line read as UTF-8 as a whole is split as text, with every field marked UTF-8.
    if (!m_lines.lastWasNotUtf8()) {
        fields.values = line.split(u';');
        fields.notUtf8 = QList<bool>(fields.values.size(), false);
        return fields;
    }
    // ";" is ASCII in both encodings: the bytes split where the text does.
    for (const QByteArray& piece : m_lines.lastBytes().split(';')) {
        // Each piece is checked on its own, so only the pieces that fail are flagged.
        const bool utf8 = IsValidUtf8(piece);
        fields.values << DecodeAnsiPart(piece, utf8);
        fields.notUtf8 << !utf8;
    }
    return fields;
}

const AttractRomListReader::RomPaths& AttractRomListReader::romPaths(const QString& emulator)
{
    // Every emulator name is cached, the empty one too, which gets empty paths.
    const auto found = m_romPaths.constFind(emulator);
    if (found != m_romPaths.constEnd())
        return *found;
    // The emulators folder sits beside the romlists folder in the front end's
    // own folder, which relative rom paths start from.
    RomPaths paths;
    // For example, a list in /fe/romlists reads /fe/emulators/NAME.cfg.
    const QString configFolder = QDir::cleanPath(m_folder + QStringLiteral("/.."));
    QFile config(configFolder + QStringLiteral("/emulators/") + emulator + QStringLiteral(".cfg"));
    if (!emulator.isEmpty() && !emulator.contains(u'/') && config.open(QIODevice::ReadOnly)) {
        ListLines lines(config);
        for (QString line; lines.next(line);) {
            // Several rompath or romext lines add up; each value is a ";" list with empty items
            // dropped, and each folder is resolved from the configuration folder.
            if (const QString value = ConfigValue(line, QLatin1String("rompath")); !value.isEmpty()) {
                for (const QString& folder : value.split(u';', Qt::SkipEmptyParts))
                    paths.folders << ResolveListPath(folder.trimmed(), configFolder).path;
            }
            if (const QString value = ConfigValue(line, QLatin1String("romext")); !value.isEmpty()) {
                for (const QString& extension : value.split(u';', Qt::SkipEmptyParts)) {
                    if (extension.trimmed().compare(QLatin1String("<DIR>"), Qt::CaseInsensitive) == 0)
                        paths.folderGames = true;
                    else
                        paths.extensions << extension.trimmed();
                }
            }
        }
    }
    return *m_romPaths.insert(emulator, paths);
}

const QHash<QString, QString>& AttractRomListReader::filesIn(const QString& folder)
{
    // Each folder is listed once: a list of thousands of games then costs one
    // look at the disk per folder, not one per game.
    const auto found = m_files.constFind(folder);
    if (found != m_files.constEnd())
        return *found;
    QHash<QString, QString> files;
    // Files only, hidden ones included, sorted by name, so that of two files sharing a base name
    // the first by name is kept.
    const QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    for (const QString& name : names) {
        const qsizetype dot = name.lastIndexOf(u'.');
        // The base is the part before the last dot, case-folded: "pac.man.zip" gives "pac.man",
        // while ".hidden", whose only dot leads, stays whole.
        const QString base = (dot > 0 ? name.left(dot) : name).toCaseFolded();
        if (!files.contains(base))
            files.insert(base, name);
    }
    return *m_files.insert(folder, files);
}

QString AttractRomListReader::gameFile(const QString& romName, const QString& emulator)
{
    // A name is a file name: one with folders in it is taken as it stands.
    if (romName.contains(u'/') || romName.contains(u'\\'))
        return romName;
    const RomPaths& paths = romPaths(emulator);
    // The list's own folder comes before the rom paths; in each folder a game folder is tried
    // first, then the extensions in their order, then any file of that base name in any case.
    QStringList folders{m_folder};
    folders += paths.folders;
    for (const QString& folder : std::as_const(folders)) {
        if (paths.folderGames && QFileInfo(folder + u'/' + romName).isDir())
            return folder + u'/' + romName;
        for (const QString& extension : paths.extensions) {
            const QString path = folder + u'/' + romName + extension;
            if (QFileInfo::exists(path))
                return path;
        }
        // Games that are only folders are never files of another extension.
        if (paths.folderGames && paths.extensions.isEmpty())
            continue;
        const QString name = filesIn(folder).value(romName.toCaseFolded());
        if (!name.isEmpty())
            return folder + u'/' + name;
    }
    // Not found: the name as given, beside the list.
    return romName + (paths.extensions.isEmpty() ? QString() : paths.extensions.first());
}

bool AttractRomListReader::next(ImportedGame& game)
{
    for (QString line; !failed() && m_lines.next(line);) {
        // Any "#" line is a header or a comment, even mid-file, so a later header changes the
        // columns for the lines after it.
        if (line.startsWith(u'#')) {
            readHeader(line);
            continue;
        }
        if (line.trimmed().isEmpty())
            continue;
        const Fields fields = splitFields(line);
        game = ImportedGame();
        game.line = m_lines.lineNumber();
        const QString romName = field(fields, "Name").trimmed();
        // A line with no Name keeps an empty path, which the import counts as having no game file.
        if (!romName.isEmpty())
            game.path = gameFile(romName, field(fields, "Emulator").trimmed());
        // The Name column flags the path, any other column flags its own name.
        for (qsizetype i = 0; i < fields.notUtf8.size() && i < m_columns.size(); ++i) {
            if (!fields.notUtf8[i])
                continue;
            if (i == column("Name"))
                game.pathNotUtf8 = true;
            else
                game.fieldsNotUtf8 << m_columns[i];
        }
        game.name = field(fields, "Title");
        game.year = field(fields, "Year");
        game.maker = field(fields, "Manufacturer");
        game.genre = field(fields, "Category");
        game.players = field(fields, "Players");
        // A blank rating leaves the game's rating unset; any other is read against a scale of 10.
        if (const QString rating = field(fields, "Rating"); !rating.trimmed().isEmpty())
            game.rating = FractionOf(rating, 10);
        return true;
    }
    if (!m_lines.damage().isEmpty())
        fail(m_lines.lineNumber(), m_lines.damage());
    return false;
}

} // namespace kavra
