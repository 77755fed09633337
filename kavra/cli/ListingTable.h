#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>
#include <QTextStream>

#include <initializer_list>
#include <variant>

namespace kavra::cli {

// Rows of named columns written as they are added, as readable text,
// tab-separated values or JSON, so a listing of a million games holds one row
// at a time. Values are texts, whole numbers, decimals or flags.
class ListingTable {
public:
    enum class Format { Text, Tsv, Json };

    // A row's value: viewed, not copied, since a row is written at once.
    using Value = std::variant<QStringView, qlonglong, double, bool>;

    // Writes the TSV header or opens the JSON array.
    ListingTable(QStringList columns, QTextStream& out, Format format);
    ListingTable(const ListingTable&) = delete;
    ListingTable& operator=(const ListingTable&) = delete;

    // Whether rows are written as their readable line: callers build the line
    // only then.
    bool WantsText() const { return m_format == Format::Text; }

    // One value per column; `text` is the row's readable line, read only when
    // WantsText().
    void addRow(std::initializer_list<Value> values, const QString& text);

    // Closes the JSON array; nothing for the other forms.
    void end();

    // False when the name is none of text, tsv or json.
    [[nodiscard]] static bool ParseFormat(const QString& name, Format& format);

    // A value in its TSV form: flags as 1/0, tabs and line breaks as blanks.
    static QString TsvField(const Value& value);

private:
    void writeTsvField(const Value& value);

    QStringList m_columns;
    QTextStream& m_out;
    Format m_format;
    bool m_firstRow = true;
    bool m_ended = false;
};

} // namespace kavra::cli
