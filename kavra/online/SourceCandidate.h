#pragma once

#include "online/ScrapeKinds.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

namespace kavra {

// One game a source offers for a game of the catalogue: its details as
// texts, as the source wrote them (the rating as a part of the whole, 0 to
// 1), and the addresses of its media, best first.
struct SourceCandidate {
    QString sourceId;
    QString id;       // the source's own id of the game
    QString title;    // as the source names it
    QString platform; // as the source names it, for people choosing
    QString year;
    // Found by something that names one game only (a checksum, a set name,
    // an exact file name): no need to ask the user.
    bool exact = false;
    double confidence = 0; // 0 to 1
    QHash<ScrapeField, QString> details;
    QHash<MediaKind, QStringList> media;
};

// What a source's answers came to for one game.
struct SourceLookup {
    enum class Outcome {
        Found,      // candidates, best first
        NotFound,   // the source does not know the game
        Bad,        // the answer was damaged or of the wrong shape: see problem
    };
    Outcome outcome = Outcome::NotFound;
    QList<SourceCandidate> candidates;
    QString problem;
};

} // namespace kavra
