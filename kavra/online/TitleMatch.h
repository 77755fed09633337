#pragma once

#include <QString>
#include <QStringView>

namespace kavra {

// Names of games as files and databases write them, made comparable.

// A file name (without extension) cleaned of its tags: "(USA)", "[!]",
// "{Disc 1}" and the like go, "_" become blanks and runs of blanks one.
QString CleanGameName(QStringView fileName);

// A title reduced to what tells games apart: lower case, letters and digits
// only, one blank between words, "&" read as "and", a trailing ", The"
// moved to the front, tags dropped as CleanGameName drops them.
QString NormalisedTitle(QStringView title);

// How alike two titles are, from 0 (no word in common) to 1 (the same
// normalised title): the share of words the two have in common.
double TitleSimilarity(QStringView a, QStringView b);

} // namespace kavra
