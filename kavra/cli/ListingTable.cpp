#include "ListingTable.h"

#include "PrintableText.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QLocale>
#include <algorithm>

namespace kavra::cli {

namespace {

// A tab or a line break would split a field or a row; any other control
// character (an escape sequence) would act on the terminal that shows it.
// One pass over the text, since nearly every value has none.
bool HasSeparator(QStringView text)
{
    return std::any_of(text.begin(), text.end(), IsControlCharacter);
}

QString NumberText(double value)
{
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

QJsonValue JsonValue(const ListingTable::Value& value)
{
    return std::visit(
        [](const auto& v) {
            if constexpr (std::is_same_v<std::decay_t<decltype(v)>, QStringView>)
                return QJsonValue(v.toString());
            else
                return QJsonValue(v);
        },
        value);
}

} // namespace

ListingTable::ListingTable(QStringList columns, QTextStream& out, Format format)
    : m_columns(std::move(columns)), m_out(out), m_format(format)
{
    if (m_format == Format::Tsv)
        m_out << m_columns.join(u'\t') << '\n';
    else if (m_format == Format::Json)
        m_out << '[';
}

void ListingTable::addRow(std::initializer_list<Value> values, const QString& text)
{
    Q_ASSERT(qsizetype(values.size()) == m_columns.size());
    Q_ASSERT(!m_ended);
    switch (m_format) {
    case Format::Text:
        // Names are shown, never obeyed: an escape sequence in one must not
        // drive the terminal, nor a line break make two rows of one.
        m_out << PrintableText(text) << '\n';
        break;
    case Format::Tsv: {
        bool first = true;
        for (const Value& value : values) {
            if (!first)
                m_out << '\t';
            first = false;
            writeTsvField(value);
        }
        m_out << '\n';
        break;
    }
    case Format::Json: {
        QJsonObject object;
        qsizetype column = 0;
        for (const Value& value : values)
            object.insert(m_columns[column++], JsonValue(value));
        m_out << (m_firstRow ? "\n    " : ",\n    ")
              << QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
        break;
    }
    }
    m_firstRow = false;
}

void ListingTable::end()
{
    if (m_ended)
        return;
    m_ended = true;
    if (m_format == Format::Json)
        m_out << (m_firstRow ? "]\n" : "\n]\n");
}

bool ListingTable::ParseFormat(const QString& name, Format& format)
{
    const QString lower = name.toLower();
    if (lower == QLatin1String("text"))
        format = Format::Text;
    else if (lower == QLatin1String("tsv"))
        format = Format::Tsv;
    else if (lower == QLatin1String("json"))
        format = Format::Json;
    else
        return false;
    return true;
}

// Writes the value as TsvField gives it, without a copy of the common kinds.
void ListingTable::writeTsvField(const Value& value)
{
    if (const bool* flag = std::get_if<bool>(&value))
        m_out << (*flag ? '1' : '0');
    else if (const qlonglong* number = std::get_if<qlonglong>(&value))
        m_out << *number;
    else if (const QStringView* text = std::get_if<QStringView>(&value); text && !HasSeparator(*text))
        m_out << *text;
    else
        m_out << TsvField(value);
}

QString ListingTable::TsvField(const Value& value)
{
    if (const bool* flag = std::get_if<bool>(&value))
        return *flag ? QStringLiteral("1") : QStringLiteral("0");
    if (const qlonglong* number = std::get_if<qlonglong>(&value))
        return QString::number(*number);
    if (const double* number = std::get_if<double>(&value))
        return NumberText(*number);
    QString text = std::get<QStringView>(value).toString();
    for (QChar& c : text) {
        if (IsControlCharacter(c))
            c = u' ';
    }
    return text;
}

} // namespace kavra::cli
