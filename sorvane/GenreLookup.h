#pragma once

#include "ConverterOptions.h"

#include <QHash>
#include <QString>

namespace sorvane {

// Genres from a catver.ini text (CR LF line ends): the first line "set=value"
// whose set name equals the asked one, ignoring case, but never the file's
// first line. The lines are indexed once, so a lookup does not scan the text.
class GenreLookup {
public:
    GenreLookup(QString mstrCatVerText, ConverterOptions options);

    // The set's genre, or "[NOT SET]" when it has no line.
    QString LookUpGenre(const QString& setName) const;

    // The same answer by searching the whole text; the index must agree with it.
    QString LookUpGenreBySearch(const QString& setName) const;

private:
    QString genreOfLineAt(qsizetype lineStart) const;

    QString mstrCatVerText;
    ConverterOptions options;
    QHash<QString, qsizetype> lineStarts; // case-folded set name -> its first line
};

// A catver.ini value as a genre, with the long-name conversion when asked.
QString ConvertGenreValue(const QString& value, const ConverterOptions& options);

} // namespace sorvane
