#include "resources/DatSearch.h"

#include "resources/DatReader.h"
#include "resources/SafeXmlReader.h"
#include "text/AnsiText.h"
#include "resources/ClrMameProScanner.h"
#include "resources/FoldedKey.h"
#include "platform/Prefetch.h"
#include "resources/XmlDatScanner.h"


#include <algorithm>
#include <limits>
#include <optional>

namespace kavra {

namespace {

// A key in the form of the catalogue's CRC keys: one to eight hexadecimal
// digits, without leading zeros.
std::optional<quint32> CrcKeyValue(QStringView key)
{
    if (key.isEmpty() || key.size() > 8 || (key.size() > 1 && key.front() == u'0'))
        return std::nullopt;
    quint32 value = 0;
    for (const QChar c : key) {
        const int digit = HexDigit(c.unicode());
        if (digit < 0)
            return std::nullopt;
        value = value * 16 + quint32(digit);
    }
    return value;
}

// A CRC as a DAT writes it, in bytes with nothing to decode (DatCrcKey's rule).
std::optional<quint32> CrcValue(QByteArrayView crc)
{
    if (crc.startsWith("0x") || crc.startsWith("0X"))
        crc = crc.sliced(2);
    while (crc.size() > 1 && crc.front() == '0')
        crc = crc.sliced(1);
    if (crc.isEmpty() || crc.size() > 8)
        return std::nullopt;
    quint32 value = 0;
    for (const char c : crc) {
        const int digit = HexDigit(uchar(c));
        if (digit < 0)
            return std::nullopt;
        value = value * 16 + quint32(digit);
    }
    return value;
}

// Whether a field's bytes are its text as they stand.
bool IsPlain(QByteArrayView bytes, DatField::Kind kind)
{
    if (kind == DatField::Plain)
        return true;
    for (const char c : bytes) {
        if (c == '&' || c == '<' || c == '\r' || (kind == DatField::XmlAttribute && (c == '\n' || c == '\t')))
            return false;
    }
    return true;
}

// The name key of a ROM file name as bytes that need no decoding; the
// separators and the dot are ASCII in every encoding the scanners read.
QByteArrayView RomNameKeyBytes(QByteArrayView name)
{
    qsizetype start = name.size();
    while (start > 0 && name[start - 1] != '/' && name[start - 1] != '\\')
        --start;
    name = name.sliced(start);
    const qsizetype dot = name.lastIndexOf('.');
    return dot > 0 ? name.first(dot) : name;
}

// How many keys ahead a table's slot is asked for.
constexpr qsizetype kAhead = 8;
// How many name keys are looked up together.
constexpr qsizetype kGroup = 16;

size_t CrcHash(quint32 crc)
{
    return crc * 0x9E3779B1u;
}

qsizetype TableSize(qsizetype keys)
{
    // At most half the slots in use keeps the probes short.
    qsizetype slots = 16;
    while (slots < 2 * keys)
        slots *= 2;
    return slots;
}

// XML text as the XML reader gives it: the predefined entities and character
// references replaced (any other "&" stays as it is: nothing is expanded),
// line ends made LF, CDATA taken as it stands; in element content comments,
// processing instructions and tags are left out, and in attribute values line
// breaks and tabs are blanks.
class XmlTextDecoder {
public:
    XmlTextDecoder(bool latin1, bool attribute) : m_latin1(latin1), m_attribute(attribute) {}

    QString decode(QByteArrayView raw)
    {
        m_out.reserve(raw.size());
        const char* at = raw.data();
        const char* end = at + raw.size();
        m_run = at;
        while (at < end) {
            const char c = *at;
            if (c == '&') {
                at = reference(at, end);
            } else if (c == '\r' || (m_attribute && (c == '\n' || c == '\t'))) {
                flush(at);
                m_out += m_attribute ? u' ' : u'\n';
                at += c == '\r' && at + 1 < end && at[1] == '\n' ? 2 : 1;
                m_run = at;
            } else if (c == '<' && !m_attribute) {
                at = markup(at, end);
            } else {
                ++at;
            }
        }
        flush(end);
        return m_out;
    }

private:
    void flush(const char* upTo)
    {
        if (upTo > m_run)
            m_out += m_latin1 ? QString::fromLatin1(m_run, upTo - m_run) : QString::fromUtf8(m_run, upTo - m_run);
        m_run = upTo;
    }

    const char* reference(const char* at, const char* end)
    {
        const char* semicolon = at + 1;
        while (semicolon < end && semicolon - at <= 12 && *semicolon != ';')
            ++semicolon;
        if (semicolon >= end || *semicolon != ';')
            return at + 1;
        const QByteArrayView name(at + 1, semicolon);
        static const struct {
            const char* name;
            char16_t c;
        } predefined[] = {{"amp", u'&'}, {"lt", u'<'}, {"gt", u'>'}, {"quot", u'"'}, {"apos", u'\''}};
        for (const auto& entity : predefined) {
            if (name == entity.name) {
                flush(at);
                m_out += QChar(entity.c);
                m_run = semicolon + 1;
                return m_run;
            }
        }
        if (!name.startsWith('#'))
            return at + 1; // not expanded: left as it stands
        const bool hex = name.startsWith("#x");
        bool ok = false;
        const uint code = name.sliced(hex ? 2 : 1).toUInt(&ok, hex ? 16 : 10);
        flush(at);
        if (ok && code > 0 && code <= 0x10FFFF && !(code >= 0xD800 && code <= 0xDFFF)) {
            const char32_t codePoint = code;
            m_out += QString::fromUcs4(&codePoint, 1);
        } else {
            m_out += QChar(QChar::ReplacementCharacter);
        }
        m_run = semicolon + 1;
        return m_run;
    }

    const char* markup(const char* at, const char* end)
    {
        flush(at);
        const QByteArrayView rest(at, end);
        const auto past = [&](qsizetype from, QByteArrayView close) {
            const qsizetype found = rest.indexOf(close, from);
            return found < 0 ? end : at + found + close.size();
        };
        const char* next = nullptr;
        if (rest.startsWith("<![CDATA[")) {
            next = past(9, "]]>");
            // CDATA keeps references and markup, but its line ends are made LF too.
            XmlTextDecoder inner(m_latin1, false);
            m_out += inner.decodeLiteral(QByteArrayView(at + 9, std::max(at + 9, next - 3)));
        } else if (rest.startsWith("<!--")) {
            next = past(4, "-->");
        } else if (rest.startsWith("<?")) {
            next = past(2, "?>");
        } else {
            next = tagEnd(at, end);
        }
        m_run = next;
        return next;
    }

    QString decodeLiteral(QByteArrayView raw)
    {
        const char* at = raw.data();
        const char* end = at + raw.size();
        m_run = at;
        while (at < end) {
            if (*at == '\r') {
                flush(at);
                m_out += u'\n';
                at += at + 1 < end && at[1] == '\n' ? 2 : 1;
                m_run = at;
            } else {
                ++at;
            }
        }
        flush(end);
        return m_out;
    }

    static const char* tagEnd(const char* at, const char* end)
    {
        char quote = 0;
        for (++at; at < end; ++at) {
            if (quote) {
                quote = *at == quote ? 0 : quote;
            } else if (*at == '"' || *at == '\'') {
                quote = *at;
            } else if (*at == '>') {
                return at + 1;
            }
        }
        return end;
    }

    bool m_latin1;
    bool m_attribute;
    QString m_out;
    const char* m_run = nullptr;
};

} // namespace

DatSearch::DatSearch(QByteArray bytes, ResourceFormat format, bool utf8, bool indexed)
    : m_bytes(std::move(bytes)), m_indexed(indexed), m_utf8(utf8 || format == XmlDat)
{
    // The tables hold 32-bit places in the file.
    if (m_bytes.size() > std::numeric_limits<qint32>::max())
        m_indexed = false;
    if (!m_indexed) {
        m_damage = ReadDatGames(m_bytes, format, [this](DatGame&& game) { m_games.append(std::move(game)); });
        if (!m_damage.complete)
            m_games.clear();
        return;
    }
    scan(format);
}

void DatSearch::scan(ResourceFormat format)
{
    QList<std::pair<quint32, qint32>> crcs;
    QList<PendingName> romNames;
    QList<PendingName> setNames;
    // Room for what files of ROM managers usually hold: a game in a few
    // hundred bytes, a ROM in a hundred or more.
    m_entries.reserve(m_bytes.size() / 256);
    setNames.reserve(m_bytes.size() / 256);
    romNames.reserve(m_bytes.size() / 100);
    crcs.reserve(m_bytes.size() / 100);
    const auto take = [&](const ScannedGame& game) {
        const qint32 entry = qint32(m_entries.size());
        m_entries.append({game.name, game.description, game.year, game.manufacturer});
        takeName(setNames, game.name, false, entry);
        for (const ScannedRom& rom : game.roms) {
            if (rom.merged)
                continue;
            takeName(romNames, rom.name, true, entry);
            const QByteArrayView crcBytes = bytesOf(rom.crc);
            std::optional<quint32> crc;
            if (IsPlain(crcBytes, rom.crc.kind))
                crc = CrcValue(crcBytes);
            else
                crc = CrcKeyValue(DatCrcKey(text(rom.crc)));
            if (crc)
                crcs.append({*crc, entry});
        }
    };
    DatDamage damage;
    if (format == XmlDat) {
        // Markup is ASCII in the encodings read here; the fields are UTF-8
        // unless the file says Latin-1. One in another encoding gives no
        // games, as the XML reader refuses it.
        QByteArray name;
        const XmlEncoding encoding =
            DeclaredXmlEncoding(QByteArrayView(m_bytes).first(std::min<qsizetype>(m_bytes.size(), 1024)), &name);
        m_latin1 = encoding == XmlEncoding::Latin1;
        if (encoding != XmlEncoding::Unsupported)
            damage = XmlDatScanner(m_bytes).Scan(take);
        else
            damage = {0, QStringLiteral("the encoding \"%1\", which is not read: save the file as UTF-8")
                             .arg(QString::fromLatin1(name))};
    } else {
        damage = ClrMameProScanner(m_bytes, m_utf8).Scan(take);
    }
    if (damage.found()) {
        // Nothing of a damaged file is taken.
        m_damage = {false, QByteArrayView(m_bytes).first(std::min(damage.offset, m_bytes.size())).count('\n') + 1,
                    damage.reason};
        m_entries.clear();
        crcs.clear();
        romNames.clear();
        setNames.clear();
        m_decodedKeys.clear();
    }

    m_crcs.fill(CrcSlot(), TableSize(crcs.size()));
    const size_t mask = size_t(m_crcs.size()) - 1;
    CrcSlot* table = m_crcs.data();
    for (qsizetype i = 0; i < crcs.size(); ++i) {
        if (i + kAhead < crcs.size())
            Prefetch(table + (CrcHash(crcs[i + kAhead].first) & mask));
        const auto [crc, entry] = crcs[i];
        for (size_t at = CrcHash(crc) & mask;; at = (at + 1) & mask) {
            if (table[at].entry < 0) {
                table[at] = {crc, entry};
                break;
            }
            if (table[at].crc == crc)
                break; // the first game with the CRC keeps it
        }
    }
    fill(m_romNames, romNames);
    fill(m_setNames, setNames);
}

void DatSearch::takeName(QList<PendingName>& pending, const DatField& field, bool romName, qint32 entry)
{
    const QByteArrayView bytes = bytesOf(field);
    NameSlot slot;
    slot.entry = entry;
    if (IsPlain(bytes, field.kind)) {
        const QByteArrayView key = romName ? RomNameKeyBytes(bytes) : bytes;
        if (key.isEmpty())
            return;
        slot.offset = quint32(key.data() - m_bytes.constData());
        slot.size = qint32(key.size());
        slot.hash = quint32(HashOfKeyBytes(key, [this](QByteArrayView part) { return plainText(part); }));
    } else {
        const QString whole = text(field);
        const QString key = romName ? DatRomNameKey(whole).toString() : whole;
        if (key.isEmpty())
            return;
        slot.size = ~qint32(m_decodedKeys.size());
        slot.hash = quint32(HashOfKey(key));
        m_decodedKeys.append(key);
    }
    pending.append({slot.hash, slot});
}

void DatSearch::fill(NameTable& table, const QList<PendingName>& pending)
{
    // In file order, so that the first game with a key keeps it; the slot of
    // a name a few ahead is asked for early, so that its cache miss overlaps.
    table.fill(NameSlot(), TableSize(pending.size()));
    const size_t mask = size_t(table.size()) - 1;
    NameSlot* slots = table.data();
    for (qsizetype i = 0; i < pending.size(); ++i) {
        if (i + kAhead < pending.size())
            Prefetch(slots + (pending[i + kAhead].hash & mask));
        const NameSlot& slot = pending[i].slot;
        QString key;
        for (size_t at = slot.hash & mask;; at = (at + 1) & mask) {
            if (slots[at].entry < 0) {
                slots[at] = slot;
                break;
            }
            if (slots[at].hash != slot.hash)
                continue;
            if (key.isNull())
                key = keyText(slot);
            if (sameKey(slots[at], key))
                break;
        }
    }
}

bool DatSearch::sameKey(const NameSlot& slot, QStringView key) const
{
    if (slot.size < 0)
        return SameKey(m_decodedKeys[~slot.size], key);
    return SameKeyBytes(QByteArrayView(m_bytes.constData() + slot.offset, slot.size), key,
                        [this](QByteArrayView part) { return plainText(part); });
}

QString DatSearch::keyText(const NameSlot& slot) const
{
    if (slot.size < 0)
        return m_decodedKeys[~slot.size];
    return plainText(QByteArrayView(m_bytes.constData() + slot.offset, slot.size));
}

QString DatSearch::plainText(QByteArrayView bytes) const
{
    if (m_latin1)
        return QString::fromLatin1(bytes);
    if (m_utf8)
        return DecodeAnsiPart(bytes, true);
    // A file that is not UTF-8 throughout is read line by line, as DecodeAnsi
    // reads it: a part reads as its whole line does.
    const char* begin = m_bytes.constData();
    const char* end = begin + m_bytes.size();
    if (bytes.data() < begin || bytes.data() + bytes.size() > end)
        return DecodeAnsiPart(bytes, IsValidUtf8(bytes));
    const char* lineStart = bytes.data();
    while (lineStart > begin && lineStart[-1] != '\n')
        --lineStart;
    const char* lineEnd = bytes.data() + bytes.size();
    while (lineEnd < end && *lineEnd != '\n')
        ++lineEnd;
    return DecodeAnsiPart(bytes, IsValidUtf8(QByteArrayView(lineStart, lineEnd)));
}

QString DatSearch::text(const DatField& field) const
{
    const QByteArrayView bytes = bytesOf(field);
    if (field.kind == DatField::Plain || IsPlain(bytes, field.kind))
        return plainText(bytes);
    return XmlTextDecoder(m_latin1, field.kind == DatField::XmlAttribute).decode(bytes);
}

qsizetype DatSearch::findCrc(QStringView crcKey) const
{
    const std::optional<quint32> crc = CrcKeyValue(crcKey);
    if (!crc || m_crcs.isEmpty())
        return -1;
    const size_t mask = size_t(m_crcs.size()) - 1;
    for (size_t at = CrcHash(*crc) & mask;; at = (at + 1) & mask) {
        if (m_crcs[at].entry < 0)
            return -1;
        if (m_crcs[at].crc == *crc)
            return m_crcs[at].entry;
    }
}

qsizetype DatSearch::findName(const NameTable& table, QStringView key, quint32 hash) const
{
    const size_t mask = size_t(table.size()) - 1;
    for (size_t at = hash & mask;; at = (at + 1) & mask) {
        const NameSlot& slot = table[at];
        if (slot.entry < 0)
            return -1;
        if (slot.hash == hash && sameKey(slot, key))
            return slot.entry;
    }
}

qsizetype DatSearch::Find(QStringView crcKey, QStringView nameKey) const
{
    if (!m_indexed)
        return findDirect(crcKey, nameKey);
    qsizetype entry = crcKey.isEmpty() ? -1 : findCrc(crcKey);
    if (entry >= 0 || nameKey.isEmpty())
        return entry;
    const quint32 hash = quint32(HashOfKey(nameKey));
    entry = findName(m_romNames, nameKey, hash);
    return entry >= 0 ? entry : findName(m_setNames, nameKey, hash);
}

const DatSearch::NameSlot* DatSearch::firstWithHash(const NameTable& table, quint32 hash) const
{
    const size_t mask = size_t(table.size()) - 1;
    for (size_t at = hash & mask;; at = (at + 1) & mask) {
        if (table[at].entry < 0)
            return nullptr;
        if (table[at].hash == hash)
            return &table[at];
    }
}

void DatSearch::findInGroup(const NameTable& table, const QStringView* keys, const quint32* hashes, qsizetype count,
                            qsizetype* entries) const
{
    // Keys still without a game go through each step together: their slots,
    // then the key each first candidate points to, then the comparisons.
    const size_t mask = size_t(table.size()) - 1;
    const NameSlot* candidates[kGroup] = {};
    for (qsizetype i = 0; i < count; ++i) {
        if (entries[i] < 0 && !keys[i].isEmpty())
            Prefetch(table.constData() + (hashes[i] & mask));
    }
    for (qsizetype i = 0; i < count; ++i) {
        candidates[i] = entries[i] < 0 && !keys[i].isEmpty() ? firstWithHash(table, hashes[i]) : nullptr;
        if (candidates[i] && candidates[i]->size >= 0)
            Prefetch(m_bytes.constData() + candidates[i]->offset);
    }
    for (qsizetype i = 0; i < count; ++i) {
        if (candidates[i])
            entries[i] = sameKey(*candidates[i], keys[i]) ? candidates[i]->entry : findName(table, keys[i], hashes[i]);
    }
}

void DatSearch::FindNames(const QStringView* keys, qsizetype count, qsizetype* entries) const
{
    if (!m_indexed) {
        for (qsizetype i = 0; i < count; ++i)
            entries[i] = Find({}, keys[i]);
        return;
    }
    quint32 hashes[kGroup];
    for (qsizetype base = 0; base < count; base += kGroup) {
        const qsizetype size = std::min(kGroup, count - base);
        for (qsizetype i = 0; i < size; ++i) {
            hashes[i] = quint32(HashOfKey(keys[base + i]));
            entries[base + i] = -1;
        }
        findInGroup(m_romNames, keys + base, hashes, size, entries + base);
        findInGroup(m_setNames, keys + base, hashes, size, entries + base);
    }
}

qsizetype DatSearch::findDirect(QStringView crcKey, QStringView nameKey) const
{
    const auto same = [](QStringView a, QStringView b) { return a.compare(b, Qt::CaseInsensitive) == 0; };
    if (!crcKey.isEmpty()) {
        for (qsizetype i = 0; i < m_games.size(); ++i) {
            for (const DatRom& rom : m_games[i].roms) {
                if (!rom.merged && same(DatCrcKey(rom.crc), crcKey))
                    return i;
            }
        }
    }
    if (nameKey.isEmpty())
        return -1;
    for (qsizetype i = 0; i < m_games.size(); ++i) {
        for (const DatRom& rom : m_games[i].roms) {
            if (!rom.merged && same(DatRomNameKey(rom.name), nameKey))
                return i;
        }
    }
    for (qsizetype i = 0; i < m_games.size(); ++i) {
        if (same(m_games[i].name, nameKey))
            return i;
    }
    return -1;
}

QString DatSearch::fieldText(const DatField& field) const
{
    // Most fields are printable ASCII, blanks only inside, with nothing to
    // decode or tidy.
    const QByteArrayView bytes = bytesOf(field);
    const auto printable = [](char c) { return c >= ' ' && c <= '~' && c != '&' && c != '<'; };
    const bool tidy = !bytes.isEmpty() && bytes.front() != ' ' && bytes.back() != ' '
        && std::all_of(bytes.begin(), bytes.end(), printable);
    return tidy ? QString::fromLatin1(bytes) : DatFieldText(text(field));
}

void DatSearch::PrefetchEntry(qsizetype entry) const
{
    if (m_indexed && entry >= 0)
        Prefetch(m_entries.constData() + entry);
}

void DatSearch::PrefetchTexts(qsizetype entry) const
{
    if (!m_indexed || entry < 0)
        return;
    const Entry& found = m_entries[entry];
    Prefetch(m_bytes.constData() + found.description.offset);
    Prefetch(m_bytes.constData() + found.year.offset);
}

DatDetails DatSearch::Details(qsizetype entry) const
{
    if (!m_indexed)
        return DetailsOf(m_games[entry]);
    const Entry& found = m_entries[entry];
    DatDetails details;
    details.name = fieldText(found.description);
    if (details.name.isEmpty() || IsSentence(details.name))
        details.name = fieldText(found.name);
    const auto repeated = [this](const DatField& field) {
        return m_repeatedTexts.Of(bytesOf(field), [this, &field](QByteArrayView) { return fieldText(field); });
    };
    details.year = repeated(found.year);
    details.manufacturer = repeated(found.manufacturer);
    return details;
}

} // namespace kavra
