#include "online/JsonAnswer.h"

#include <QStringDecoder>

// Strings and blanks are read 16 bytes at a time where the processor can.
#if defined(__SSE2__) && !defined(RAPIDJSON_SSE2)
#define RAPIDJSON_SSE2
#endif
#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace kavra {

namespace {

bool IsJsonSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// "Invalid value." -> "invalid value", to sit inside a sentence.
QString ErrorText(rapidjson::ParseErrorCode code)
{
    QString text = QString::fromLatin1(rapidjson::GetParseError_En(code));
    if (text.endsWith(u'.'))
        text.chop(1);
    if (!text.isEmpty())
        text[0] = text[0].toLower();
    return text;
}

} // namespace

bool JsonValue::isNull() const
{
    return m_value && m_value->IsNull();
}

bool JsonValue::isBool() const
{
    return m_value && m_value->IsBool();
}

bool JsonValue::isNumber() const
{
    return m_value && m_value->IsNumber();
}

bool JsonValue::isString() const
{
    return m_value && m_value->IsString();
}

bool JsonValue::isArray() const
{
    return m_value && m_value->IsArray();
}

bool JsonValue::isObject() const
{
    return m_value && m_value->IsObject();
}

JsonValue JsonValue::operator[](QByteArrayView key) const
{
    if (!isObject())
        return {};
    // From the end, so that the last of a key written twice is found.
    for (auto member = m_value->MemberEnd(); member != m_value->MemberBegin();) {
        --member;
        const rapidjson::Value& name = member->name;
        if (qsizetype(name.GetStringLength()) == key.size()
            && (key.isEmpty() || std::memcmp(name.GetString(), key.data(), size_t(key.size())) == 0))
            return JsonValue(&member->value);
    }
    return {};
}

JsonValue JsonValue::at(std::initializer_list<QByteArrayView> path) const
{
    JsonValue current = *this;
    for (const QByteArrayView key : path)
        current = current[key];
    return current;
}

qsizetype JsonValue::size() const
{
    return isArray() ? qsizetype(m_value->Size()) : 0;
}

JsonValue JsonValue::element(qsizetype index) const
{
    return index >= 0 && index < size() ? JsonValue(&(*m_value)[rapidjson::SizeType(index)]) : JsonValue();
}

JsonValue JsonValue::Iterator::operator*() const
{
    if (m_members)
        return JsonValue(&(m_container->MemberBegin() + m_index)->value);
    return JsonValue(m_container->Begin() + m_index);
}

JsonValue::Iterator JsonValue::begin() const
{
    return Iterator(m_value, 0, false);
}

JsonValue::Iterator JsonValue::end() const
{
    return Iterator(m_value, size(), false);
}

JsonValue::Range JsonValue::memberValues() const
{
    const qsizetype count = isObject() ? qsizetype(m_value->MemberCount()) : 0;
    return {Iterator(m_value, 0, true), Iterator(m_value, count, true)};
}

QString JsonValue::text() const
{
    if (!m_value)
        return {};
    if (m_value->IsString()) {
        const QByteArrayView bytes(m_value->GetString(), qsizetype(m_value->GetStringLength()));
        // fromUtf8() drops a byte order mark at the start; in a string it is text.
        if (bytes.startsWith("\xEF\xBB\xBF"))
            return QStringDecoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom)
                .decode(bytes);
        return QString::fromUtf8(bytes);
    }
    if (m_value->IsInt64())
        return QString::number(m_value->GetInt64());
    if (m_value->IsUint64())
        return QString::number(m_value->GetUint64());
    if (m_value->IsNumber()) {
        // "2.0" and "1e3" are whole numbers too.
        const double number = m_value->GetDouble();
        if (std::trunc(number) == number && number >= -0x1p63 && number < 0x1p63)
            return QString::number(qint64(number));
        return QString::number(number);
    }
    if (m_value->IsBool())
        return m_value->GetBool() ? QStringLiteral("true") : QStringLiteral("false");
    return {};
}

bool JsonValue::hasText() const
{
    if (!m_value)
        return false;
    if (m_value->IsString())
        return m_value->GetStringLength() > 0;
    return m_value->IsNumber() || m_value->IsBool();
}

double JsonValue::number() const
{
    return isNumber() ? m_value->GetDouble() : 0;
}

bool JsonValue::isTrue() const
{
    return m_value && m_value->IsTrue();
}

bool JsonValue::equals(QLatin1String text) const
{
    if (!isString())
        return false;
    const auto* bytes = reinterpret_cast<const uchar*>(m_value->GetString());
    const qsizetype size = qsizetype(m_value->GetStringLength());
    qsizetype at = 0;
    for (const char c : text) {
        const uchar latin = uchar(c);
        if (latin < 0x80) {
            if (at >= size || bytes[at] != latin)
                return false;
            ++at;
        } else {
            // Two bytes in UTF-8.
            if (at + 1 >= size || bytes[at] != (0xC0 | latin >> 6) || bytes[at + 1] != (0x80 | (latin & 0x3F)))
                return false;
            at += 2;
        }
    }
    return at == size;
}

// The document and the memory its values are kept in, sized after the
// answer: RapidJSON's own first block is 64 KiB, more than most answers take.
struct JsonAnswer::Parsed {
    explicit Parsed(size_t bytes) : memory(std::max<size_t>(1024, 2 * bytes + 1024)), document(&memory) {}

    rapidjson::MemoryPoolAllocator<> memory;
    rapidjson::Document document;
};

JsonAnswer::JsonAnswer() = default;
JsonAnswer::JsonAnswer(JsonAnswer&& other) noexcept = default;
JsonAnswer& JsonAnswer::operator=(JsonAnswer&& other) noexcept = default;
JsonAnswer::~JsonAnswer() = default;

JsonAnswer::JsonAnswer(QByteArrayView bytes)
{
    // A byte order mark may come first.
    const qsizetype start = bytes.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    const QByteArrayView json = bytes.sliced(start);
    auto parsed = std::make_unique<Parsed>(size_t(json.size()));
    rapidjson::Document* document = &parsed->document;
    // Read from a copy with room after its end: the reader takes strings 16
    // bytes at a time, up to the block that holds their end.
    QByteArray text;
    text.reserve(json.size() + 16);
    text.append(json);
    rapidjson::StringStream stream(text.constData());
    // Iterative, so that a deeply nested answer cannot run out of stack. The
    // parse stops after the value and what follows is checked below, as the
    // stream takes a zero byte for its end. No full precision: RapidJSON 1.1
    // shifts by negative amounts there on some numbers, and the sources'
    // numbers need no last bit.
    constexpr unsigned flags = rapidjson::kParseIterativeFlag | rapidjson::kParseStopWhenDoneFlag;
    // Qt checks the UTF-8 of the whole answer many times faster than the
    // parser does string by string; the parser checks it only to say where
    // it is wrong.
    if (json.isValidUtf8())
        document->ParseStream<flags, rapidjson::UTF8<>>(stream);
    else
        document->ParseStream<flags | rapidjson::kParseValidateEncodingFlag, rapidjson::UTF8<>>(stream);
    QString reason;
    qsizetype offset = 0;
    if (document->HasParseError()) {
        reason = ErrorText(document->GetParseError());
        offset = qsizetype(document->GetErrorOffset());
    } else {
        offset = qsizetype(stream.Tell());
        while (offset < json.size() && IsJsonSpace(json[offset]))
            ++offset;
        if (offset < json.size()) {
            reason = ErrorText(rapidjson::kParseErrorDocumentRootNotSingular);
        } else if (!document->IsObject() && !document->IsArray()) {
            reason = QStringLiteral("neither an object nor an array");
            for (offset = 0; IsJsonSpace(json[offset]);)
                ++offset;
        }
    }
    if (!reason.isEmpty()) {
        m_problem = QStringLiteral("damaged JSON answer (%1 at byte %2)").arg(reason).arg(start + offset);
        return;
    }
    m_parsed = std::move(parsed);
}

JsonValue JsonAnswer::top() const
{
    return JsonValue(m_parsed ? &m_parsed->document : nullptr);
}

} // namespace kavra
