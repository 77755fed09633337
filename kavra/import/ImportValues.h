#pragma once

#include <QString>
#include <QStringView>

#include <optional>

namespace kavra {

// Checks and clamps for the values other front ends' lists give, applied
// where each enters a game record, so that the games file stays loadable:
// its lines hold no line break, a name and a year no "|", players fit a byte
// and a rating is a finite number of halves from 0 to 5.

// A text for a record: control characters (line breaks, tabs) as blanks, no
// blanks around it.
QString RecordText(const QString& text);
// The same for the fields the games file ends at a "|" (name and year): a
// "|" becomes "/".
QString BarFreeText(const QString& text);
// The number of players in "2", "1-4", "2P alt", "1, 2": the largest whole
// number in the text, at most 255. None when the text holds no number.
std::optional<qint32> PlayersOf(QStringView text);
// A rating given as a part of the whole (0 to 1), in halves from 0 to 5; none
// when it is not a finite number.
std::optional<float> RatingOf(double fraction);
// A rating as a percentage ("80%") or a number in the given scale.
std::optional<double> FractionOf(QStringView text, double scale);
// A play count at most the records' 32-bit limit, never below 0.
qint32 PlayCountOf(qint64 count);
// The year of a date written year first ("19910623T000000", "1991-06-23",
// "1991"); other texts ("198?") stay as they are.
QString YearOf(const QString& date);

// A path of a list: "~/" means the home folder, other relative paths are
// relative to the list's folder (clean and absolute). `outside`: a relative
// path that leads out of that folder. `foreign`: an absolute path of the
// other system (a drive or a share of Windows here), kept as written: no
// folder of this one can hold it.
struct ListPath {
    QString path;
    bool outside = false;
    bool foreign = false;
};
ListPath ResolveListPath(const QString& written, const QString& listFolder);

} // namespace kavra
