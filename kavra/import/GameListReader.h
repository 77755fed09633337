#pragma once

#include "import/GameListFormat.h"
#include "import/ImportedGame.h"

#include <QIODevice>
#include <QString>

#include <memory>

namespace kavra {

// Where and why a list could not be read to its end.
struct GameListProblem {
    QString file;
    qint64 line = 0;    // 0: no line applies
    qint64 offset = -1; // byte offset, where the format counts in bytes
    QString reason;

    // "FILE, line N: reason" (or "..., byte N: reason").
    QString text() const;
};

// Reads the games of one list one after another from a device, holding no
// more of the file than a piece of it, so that lists of any length read in
// little memory. A list is only good when it reads to its end: a reader that
// stops early says where and why.
class GameListReader {
public:
    virtual ~GameListReader() = default;

    // The next game; false at the end of the list, or on damage (failed()).
    [[nodiscard]] virtual bool next(ImportedGame& game) = 0;

    bool failed() const { return !m_problem.reason.isEmpty(); }
    const GameListProblem& problem() const { return m_problem; }

protected:
    explicit GameListReader(const QString& file) { m_problem.file = file; }
    // Records the damage; the reader then gives no more games.
    void fail(qint64 line, const QString& reason, qint64 offset = -1);

private:
    GameListProblem m_problem;
};

// A reader for a list in `format`, read from `device` (open for reading);
// `file` is the list's path, which relative paths and the front end's own
// folders next to it are found from.
std::unique_ptr<GameListReader> OpenGameListReader(GameListFormat format, QIODevice& device, const QString& file);

} // namespace kavra
