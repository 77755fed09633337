#include "ListingTable.h"

#include "PrintableText.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

namespace kavra::cli {

ListingTable::ListingTable(QStringList columns) : m_columns(std::move(columns)) {}

void ListingTable::addRow(const QVariantList& values, const QString& text)
{
    Q_ASSERT(values.size() == m_columns.size());
    m_rows.append(values);
    m_texts.append(text);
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

void ListingTable::write(QTextStream& out, Format format) const
{
    switch (format) {
    case Format::Text:
        // Names are shown, never obeyed: an escape sequence in one must not
        // drive the terminal, nor a line break make two rows of one.
        for (const QString& text : m_texts)
            out << PrintableText(text) << '\n';
        break;
    case Format::Tsv:
        writeTsv(out);
        break;
    case Format::Json:
        writeJson(out);
        break;
    }
}

QString ListingTable::TsvField(const QVariant& value)
{
    if (value.typeId() == QMetaType::Bool)
        return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    static const QRegularExpression separators(QStringLiteral("[\\t\\r\\n]"));
    return value.toString().replace(separators, QStringLiteral(" "));
}

void ListingTable::writeTsv(QTextStream& out) const
{
    out << m_columns.join(u'\t') << '\n';
    for (const QVariantList& row : m_rows) {
        QStringList fields;
        for (const QVariant& value : row)
            fields << TsvField(value);
        out << fields.join(u'\t') << '\n';
    }
}

void ListingTable::writeJson(QTextStream& out) const
{
    QJsonArray rows;
    for (const QVariantList& row : m_rows) {
        QJsonObject object;
        for (qsizetype i = 0; i < m_columns.size(); ++i)
            object.insert(m_columns[i], QJsonValue::fromVariant(row[i]));
        rows.append(object);
    }
    out << QString::fromUtf8(QJsonDocument(rows).toJson(QJsonDocument::Indented));
}

} // namespace kavra::cli
