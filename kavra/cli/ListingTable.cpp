#include "ListingTable.h"

#include "PrintableText.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

namespace kavra::cli {

namespace {

bool HasSeparator(const QString& text)
{
    return text.contains(u'\t') || text.contains(u'\r') || text.contains(u'\n');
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

void ListingTable::addRow(const QVariantList& values, const QString& text)
{
    Q_ASSERT(values.size() == m_columns.size());
    Q_ASSERT(!m_ended);
    switch (m_format) {
    case Format::Text:
        // Names are shown, never obeyed: an escape sequence in one must not
        // drive the terminal, nor a line break make two rows of one.
        m_out << PrintableText(text) << '\n';
        break;
    case Format::Tsv:
        for (qsizetype i = 0; i < values.size(); ++i) {
            if (i > 0)
                m_out << '\t';
            writeTsvField(values[i]);
        }
        m_out << '\n';
        break;
    case Format::Json: {
        QJsonObject object;
        for (qsizetype i = 0; i < m_columns.size(); ++i)
            object.insert(m_columns[i], QJsonValue::fromVariant(values[i]));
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
void ListingTable::writeTsvField(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Bool:
        m_out << (value.toBool() ? '1' : '0');
        return;
    case QMetaType::LongLong:
        m_out << value.toLongLong();
        return;
    case QMetaType::QString: {
        const QString& text = *static_cast<const QString*>(value.constData());
        if (!HasSeparator(text)) {
            m_out << text;
            return;
        }
        break;
    }
    default:
        break;
    }
    m_out << TsvField(value);
}

QString ListingTable::TsvField(const QVariant& value)
{
    if (value.typeId() == QMetaType::Bool)
        return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    QString text = value.toString();
    // Most values hold no separator: skip the pattern search for them.
    if (HasSeparator(text)) {
        static const QRegularExpression separators(QStringLiteral("[\\t\\r\\n]"));
        text.replace(separators, QStringLiteral(" "));
    }
    return text;
}

} // namespace kavra::cli
