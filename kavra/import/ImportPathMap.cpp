/*
 * Rewrites path prefixes in an imported emulator's texts. Parse turns one "OLD=NEW" text into a
 * Mapping, and the constructor sorts the mappings longest first. Map tries each token start of a
 * text from left to right and hands it to mapAt, which takes the first fitting mapping, so the
 * longest prefix wins and only one rewrite is made. Apply runs Map over each path field, media
 * location and parameter text of an emulator.
 */
#include "import/ImportPathMap.h"

#include "catalogue/EmulatorRecord.h"

#include <algorithm>

namespace kavra {

namespace {

// A drive letter and colon at the start, or any backslash anywhere, marks a Windows path; this
// chooses case-insensitive matching and the separator rewrite.
bool IsWindowsPath(const QString& path)
{
    return path.contains(u'\\') || (path.size() >= 2 && path.at(0).isLetter() && path.at(1) == u':');
}

bool IsSeparator(QChar c)
{
    return c == u'/' || c == u'\\';
}

// Where a prefix may end: the end of the text, a separator, or what ends a
// path inside a parameter text.
bool EndsName(const QString& text, qsizetype at)
{
    return at == text.size() || IsSeparator(text.at(at)) || QStringLiteral("\"' ").contains(text.at(at));
}

// A token starts at the text's start or after a blank, "=" or quote, e.g. the "C" of
// -rompath="C:\Roms".
bool StartsToken(const QString& text, qsizetype at)
{
    return at == 0 || QStringLiteral(" =\"'").contains(text.at(at - 1));
}

} // namespace

std::optional<ImportPathMap::Mapping> ImportPathMap::Parse(const QString& text)
{
    const qsizetype equals = text.indexOf(u'=');
    // A path with a line break could be stored in no catalogue line.
    if (equals <= 0 || equals + 1 >= text.size() || text.contains(u'\n') || text.contains(u'\r'))
        return std::nullopt;
    return Mapping{text.left(equals), text.mid(equals + 1)};
}

ImportPathMap::ImportPathMap(QList<Mapping> mappings) : m_mappings(std::move(mappings))
{
    // The sort is stable, so mappings of equal length keep the order given and the earlier one
    // wins.
    std::stable_sort(m_mappings.begin(), m_mappings.end(),
                     [](const Mapping& a, const Mapping& b) { return a.from.size() > b.from.size(); });
}

QString ImportPathMap::mapAt(const QString& text, qsizetype at) const
{
    const QStringView rest = QStringView(text).mid(at);
    for (const Mapping& mapping : m_mappings) {
        const bool windows = IsWindowsPath(mapping.from);
        if (!rest.startsWith(mapping.from, windows ? Qt::CaseInsensitive : Qt::CaseSensitive))
            continue;
        const qsizetype end = at + mapping.from.size();
        // A prefix that ends in a separator needs no boundary check. Otherwise C:\Emus must be
        // followed by the end, a separator, a quote or a blank, so it does not match C:\Emus2.
        if (!IsSeparator(mapping.from.back()) && !EndsName(text, end))
            continue;
        QString tail = text.mid(end);
        // C:\Emus=/home/me/emus turns C:\Emus\mame\mame.exe into /home/me/emus/mame/mame.exe; a
        // Windows NEW keeps the backslashes.
        if (windows && !IsWindowsPath(mapping.to))
            tail.replace(u'\\', u'/');
        return text.left(at) + mapping.to + tail;
    }
    return text;
}

QString ImportPathMap::Map(const QString& text) const
{
    if (m_mappings.isEmpty())
        return text;
    for (qsizetype at = 0; at < text.size(); ++at) {
        if (!StartsToken(text, at))
            continue;
        QString mapped = mapAt(text, at);
        // An unchanged result means no mapping fit at this position, so the scan moves on; the
        // first position that changes the text ends the scan.
        if (mapped != text)
            return mapped;
    }
    return text;
}

void ImportPathMap::Apply(EmulatorRecord& e) const
{
    for (QString* path : {&e.strEXE, &e.strAlternateEXE, &e.strInfoFile, &e.strConfigurationFile,
                          &e.strExtractDirectory, &e.strPreviewImage, &e.strIconFile, &e.strGameInfoFile})
        *path = Map(*path);
    for (MediaSearchPath& location : e.MediaLocations)
        location.strSearchPath = Map(location.strSearchPath);
    for (ParameterRecord& parameter : e.Parameters) {
        for (QString* text : {&parameter.strParameter, &parameter.strRangeParameter, &parameter.strOutputFile})
            *text = Map(*text);
        for (ParameterOption& option : parameter.Options)
            option.strValue = Map(option.strValue);
    }
}

} // namespace kavra
