#pragma once

#include "online/GameIdentity.h"
#include "online/ScrapeKinds.h"
#include "online/SourceCandidate.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <functional>

namespace kavra {

// What a scrape is asked to do.
struct ScrapeRequest {
    int emulatorIndex = -1;
    QList<int> games;    // handle values of the emulator's games; empty: all of them
    QStringList sources; // in the order given; empty: every source that can be used
    QList<ScrapeField> fields = AllScrapeFields();
    QList<MediaKind> media{MediaKind::Box, MediaKind::Title, MediaKind::Snap};
    bool onlyMissing = false; // leave out games that lack none of the chosen fields and media
    bool offline = false;     // answer from the cache alone
    bool dryRun = false;      // change nothing; tell what would change
    bool overwrite = false;   // replace values and files the user set, too
};

// A game the run could not do at one source, and why; the run goes on.
struct ScrapeProblem {
    QString source; // its title
    int gameIndex = -1;
    QString game;
    QString reason;
};

// One change to a game, made (or, in a dry run, that would be made).
struct ScrapeChange {
    int gameIndex = -1;
    QString game;
    QString what;   // a field or media kind name ("year", "box")
    QString before;
    QString after;  // for media: the file
    QString source; // its title
};

// A game whose match is uncertain: the candidates of the sources that
// could not tell, best first, for the user to choose from.
struct UncertainMatch {
    int gameIndex = -1;
    QString game;
    GameIdentity identity;
    QList<SourceCandidate> candidates;
};

// The answer a review gives for an uncertain game.
struct ReviewAnswer {
    enum class Kind { Choose, Skip, SearchAgain };
    Kind kind = Kind::Skip;
    int candidate = -1; // with Choose: an index into UncertainMatch::candidates
    QString name;       // with SearchAgain
};

struct ScrapeSummary {
    enum class End {
        Finished,
        Stopped,      // the user asked to stop
        QuotaReached, // a source's quota is used up: see endReason
        Failed,       // could not start: see endReason
    };
    End end = End::Finished;
    QString endReason;
    qint64 games = 0;      // games the run set out to do
    qint64 done = 0;       // games it finished
    qint64 changed = 0;    // games given something
    qint64 uncertain = 0;
    qint64 notFound = 0;   // games no source knew
    qint64 problems = 0;
    qint64 fromCache = 0;  // lookups answered from the cache
    qint64 notCached = 0;  // offline lookups the cache could not answer
    QMap<QString, qint64> requests; // by source id: requests sent, retries counted
    QStringList leftOut;   // sources left out of the run, with the reason
    bool gamesChanged = false;     // the games file needs saving
    bool emulatorsChanged = false; // a media location was added: the emulators file too
};

// What the run tells while it works. Every member may be empty.
struct ScrapeCallbacks {
    std::function<void(qint64 done, qint64 total, const QString& game)> progress;
    std::function<void(const ScrapeProblem&)> problem;
    std::function<void(const ScrapeChange&)> change;
    std::function<void(const UncertainMatch&)> uncertain;
    std::function<void(const QString&)> note; // a source left out, the quota reached
    std::function<void(const ScrapeSummary&)> finished;
};

} // namespace kavra
