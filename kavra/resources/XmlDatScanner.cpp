/*
 * Walks the bytes of an XML DAT once, from one "<" to the next, keeping a stack of open element
 * names as views into the bytes. Processing instructions, comments, CDATA and other declarations
 * are skipped whole, and a DOCTYPE goes through skipDocumentType, which stops at the first entity
 * declaration of its internal subset. Start tags read their attributes through tagEnd, which keeps
 * only a ROM's name, CRC and merge mark. Element depth decides what a tag means: 2 for a game or
 * machine, 3 for its children. Fields are byte offsets and lengths, never copies, and each game is
 * handed on when its element closes.
 */
#include "resources/XmlDatScanner.h"

#include "text/AnsiText.h"

#include <QVarLengthArray>

#include <algorithm>

#include <cstring>

namespace kavra {

namespace {

// The four characters XML counts as white space; every other byte, including those above ASCII, is
// not.
bool IsXmlSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Ends the name of a start or end tag; the rest of the tag is read from that byte on.
bool NameEnds(char c)
{
    return IsXmlSpace(c) || c == '/' || c == '>';
}

// True when `text` starts at `at`; the size check keeps memcmp within the bytes, so a prefix cut
// short by the file's end is no match.
bool Opens(const char* at, const char* end, QByteArrayView text)
{
    return end - at >= text.size() && std::memcmp(at, text.data(), size_t(text.size())) == 0;
}

// Which field of a game a child element fills.
enum Child { Description, Year, Manufacturer, Rom, Other };

// The first three values double as indexes into Scan's taken and fields arrays, so their order
// must stay description, year, manufacturer as there. Names compare byte for byte, so letter case
// counts.
Child ChildNamed(QByteArrayView name)
{
    if (name == "description")
        return Description;
    if (name == "year")
        return Year;
    if (name == "manufacturer")
        return Manufacturer;
    if (name == "rom")
        return Rom;
    return Other;
}

} // namespace

const char* XmlDatScanner::skipPast(const char* from, QByteArrayView end) const
{
    // Null when the file ends first.
    const char* last = m_bytes.data() + m_bytes.size();
    // Example: with `end` ">" and the rest "a b>c", the result points at "c", one past the ">".
    const QByteArrayView rest(from, last);
    const qsizetype at = rest.indexOf(end);
    return at < 0 ? nullptr : from + at + end.size();
}

// Returns one past the closing ">", or, on an entity declaration, the "<" of "<!ENTITY" with
// declaresEntities set, which Scan checks before testing for null.
const char* XmlDatScanner::skipDocumentType(const char* from, bool& declaresEntities) const
{
    // Quoted texts and comments may hold any bracket; the internal subset
    // runs from "[" to "]".
    const char* last = m_bytes.data() + m_bytes.size();
    bool inSubset = false;
    for (const char* at = from; at < last; ++at) {
        const char c = *at;
        if (c == '"' || c == '\'') {
            const void* quote = std::memchr(at + 1, c, size_t(last - at - 1));
            // An unclosed quote sends `at` to the last byte, so the loop ends and null is
            // returned.
            at = quote ? static_cast<const char*>(quote) : last - 1;
        } else if (inSubset && Opens(at, last, "<!--")) {
            const char* past = skipPast(at + 4, "-->");
            if (!past)
                return nullptr;
            // One before the comment's end, since the loop's ++at steps past it.
            at = past - 1;
        } else if (inSubset && Opens(at, last, "<!ENTITY")) {
            declaresEntities = true;
            return at;
        } else if (c == '[') {
            inSubset = true;
        } else if (c == ']') {
            inSubset = false;
        } else if (c == '>' && !inSubset) {
            return at + 1;
        }
    }
    return nullptr;
}

const char* XmlDatScanner::tagEnd(const char* from, bool& selfClosing, ScannedRom* attributes) const
{
    // Attributes up to ">" or "/>"; a quoted value may hold either. Only the
    // first "name" and "crc" are kept.
    const char* data = m_bytes.data();
    const char* last = data + m_bytes.size();
    const char* at = from;
    selfClosing = false;
    bool name = false;
    bool crc = false;
    // Null when the file ends inside the tag.
    while (at < last) {
        while (at < last && IsXmlSpace(*at))
            ++at;
        if (at >= last)
            break;
        if (*at == '>')
            return at + 1;
        if (*at == '/' && at + 1 < last && at[1] == '>') {
            selfClosing = true;
            return at + 2;
        }
        const char* attributeName = at;
        while (at < last && *at != '=' && *at != '>' && !IsXmlSpace(*at))
            ++at;
        const QByteArrayView key(attributeName, at);
        while (at < last && IsXmlSpace(*at))
            ++at;
        // No "=": the token was a bare word; one byte is stepped over unless it is ">", so the
        // next round starts past it.
        if (at >= last || *at != '=') {
            if (at < last && *at != '>')
                ++at; // not an attribute: step over it
            continue;
        }
        ++at;
        while (at < last && IsXmlSpace(*at))
            ++at;
        // An unquoted value is not read: the loop goes round again and reads it as the next
        // attribute name.
        if (at >= last || (*at != '"' && *at != '\''))
            continue;
        const char quote = *at++;
        const void* close = std::memchr(at, quote, size_t(last - at));
        const char* valueEnd = close ? static_cast<const char*>(close) : last;
        // Offsets count from the file's first byte and the length leaves out the quotes. A value
        // with no closing quote runs to the file's end, is still stored, and then yields null.
        const DatField value{at - data, valueEnd - at, DatField::XmlAttribute};
        if (attributes && key == "name" && !name) {
            attributes->name = value;
            name = true;
        } else if (attributes && key == "crc" && !crc) {
            attributes->crc = value;
            crc = true;
        } else if (attributes && key == "merge") {
            // Any non-empty merge value marks the ROM merged; a later merge attribute overrides an
            // earlier one.
            attributes->merged = value.size > 0;
        }
        if (!close)
            return nullptr;
        at = valueEnd + 1;
    }
    return nullptr;
}

DatDamage XmlDatScanner::Scan(const std::function<void(const ScannedGame&)>& take)
{
    const char* data = m_bytes.data();
    const char* last = data + m_bytes.size();
    // Offsets in DatDamage count bytes from the start of the file; the default DatDamage returned
    // at the end stands for a file read to its end without damage.
    const auto damage = [data](const char* at, const QString& reason) { return DatDamage{at - data, reason}; };
    // Only the first eight bytes are tested, so a shorter file is tested whole.
    if (LooksLikeUtf16(m_bytes.first(std::min<qsizetype>(m_bytes.size(), 8))))
        return damage(data, Utf16Refusal());
    const char* at = data;
    // The names of the elements open, to check that each end tag closes its own.
    QVarLengthArray<QByteArrayView, 8> open;
    bool sawElement = false;
    bool inGame = false;
    ScannedGame game;
    // Per child kind, whether its first element has been seen; later ones of the same kind are
    // ignored.
    bool taken[3] = {};
    int capturing = -1; // the child whose content is being read
    const char* contentStart = nullptr;
    // Indexed by Child, so capturing and taken use the same numbers.
    DatField* fields[3] = {&game.description, &game.year, &game.manufacturer};
    while (at < last) {
        // Bytes between tags are skipped here; a child's text is recovered as a byte range when
        // its end tag comes.
        const void* found = std::memchr(at, '<', size_t(last - at));
        if (!found)
            break;
        const char* markup = static_cast<const char*>(found);
        at = markup;
        // A "<" among the file's last two bytes leaves no room for any tag and its end.
        if (last - at < 2)
            return damage(at, QStringLiteral("the file ends inside a tag"));
        const char next = at[1];
        if (next == '?') {
            at = skipPast(at + 2, "?>");
            if (!at)
                return damage(last, QStringLiteral("the file ends inside a processing instruction"));
        } else if (next == '!') {
            if (Opens(markup, last, "<!--")) {
                at = skipPast(markup + 4, "-->");
                if (!at)
                    return damage(last, QStringLiteral("the file ends inside a comment"));
            } else if (Opens(markup, last, "<![CDATA[")) {
                at = skipPast(markup + 9, "]]>");
                if (!at)
                    return damage(last, QStringLiteral("the file ends inside CDATA"));
            } else if (Opens(markup, last, "<!DOCTYPE")) {
                bool declaresEntities = false;
                at = skipDocumentType(markup + 9, declaresEntities);
                // Checked before null, since skipDocumentType returns the entity's position rather
                // than null; the damage points at "<!ENTITY".
                if (declaresEntities)
                    return damage(at, QStringLiteral("the document type declares entities, which are not read"));
                if (!at)
                    return damage(last, QStringLiteral("the file ends inside the document type"));
            } else {
                // Any other declaration, such as an element declaration, runs to its first ">".
                at = skipPast(markup + 2, ">");
                if (!at)
                    return damage(last, QStringLiteral("the file ends inside a tag"));
            }
        } else if (next == '/') {
            const char* nameStart = markup + 2;
            const char* nameEnd = nameStart;
            while (nameEnd < last && !NameEnds(*nameEnd))
                ++nameEnd;
            const QByteArrayView name(nameStart, nameEnd);
            at = skipPast(nameEnd, ">");
            if (!at)
                return damage(last, QStringLiteral("the file ends inside a tag"));
            if (open.isEmpty())
                return damage(markup, QStringLiteral("an end tag </%1> without its element").arg(QString::fromUtf8(name)));
            // An end tag must match the innermost open name byte for byte.
            if (open.last() != name)
                return damage(markup, QStringLiteral("the end tag </%1> does not close <%2>")
                                          .arg(QString::fromUtf8(name), QString::fromUtf8(open.last())));
            open.removeLast();
            // Depth after the pop: 2 means a child of a game just closed, 1 means the game or
            // machine element itself.
            const int depth = int(open.size());
            if (capturing >= 0 && depth == 2) {
                *fields[capturing] = {contentStart - data, markup - contentStart, DatField::XmlText};
                capturing = -1;
            }
            // inGame keeps depth-2 elements that are not games, and self-closing games already
            // handed on, from being taken here.
            if (inGame && depth == 1) {
                take(game);
                inGame = false;
            }
        } else {
            const char* nameStart = markup + 1;
            const char* nameEnd = nameStart;
            while (nameEnd < last && !NameEnds(*nameEnd))
                ++nameEnd;
            const QByteArrayView name(nameStart, nameEnd);
            // Only one root element: once the stack empties after the first, any further start tag
            // is damage.
            if (open.isEmpty() && sawElement)
                return damage(markup, QStringLiteral("a second top-level element"));
            sawElement = true;
            const int elementDepth = int(open.size()) + 1;
            bool selfClosing = false;
            // Only game and machine elements directly under the root open a game; the record and
            // taken flags are reset first, since one record is reused for every game.
            if (elementDepth == 2 && (name == "game" || name == "machine")) {
                game = ScannedGame();
                std::fill(std::begin(taken), std::end(taken), false);
                ScannedRom attributes;
                at = tagEnd(nameEnd, selfClosing, &attributes);
                // Only the name attribute is used; a game's crc and merge attributes are read and
                // dropped.
                game.name = attributes.name;
                inGame = true;
                // A self-closing game has no end tag, so it is handed on here with only its name.
                if (at && selfClosing) {
                    take(game);
                    inGame = false;
                }
            } else if (inGame && elementDepth == 3) {
                const Child child = ChildNamed(name);
                ScannedRom rom;
                // Only ROM children have their attributes kept; for the others tagEnd just finds
                // the tag's end.
                at = tagEnd(nameEnd, selfClosing, child == Rom ? &rom : nullptr);
                if (!at)
                    return damage(last, QStringLiteral("the file ends inside a tag"));
                if (child == Rom) {
                    game.roms.append(rom);
                } else if (child != Other && !taken[child]) {
                    taken[child] = true;
                    *fields[child] = {at - data, 0, DatField::XmlText};
                    if (!selfClosing) {
                        capturing = child;
                        contentStart = at;
                    }
                }
            } else {
                // The root, elements outside games and anything deeper than a game's children:
                // only the tag's end is found.
                at = tagEnd(nameEnd, selfClosing, nullptr);
            }
            if (!at)
                return damage(last, QStringLiteral("the file ends inside a tag"));
            // The name view points into the file's bytes, which must stay alive while Scan runs.
            if (!selfClosing)
                open.append(name);
        }
    }
    if (!open.isEmpty())
        return damage(last, QStringLiteral("the file ends inside an element"));
    if (!sawElement)
        return damage(last, QStringLiteral("the file holds no XML element"));
    return {};
}

} // namespace kavra
