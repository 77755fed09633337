#pragma once

#include "catalogue/GameRecord.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace kavra {

class AppContext;

// The games a scan run found, as the detected games window reviews them:
// which are shown, their row texts, and edit, duplicate and remove. The list
// belongs to the wizard until the merge; the catalogue is not touched.
class DetectedGames {
public:
    DetectedGames(AppContext& context, int emulatorIndex, QList<GameRecord> foundGames, QStringList genres,
                  QStringList origins);

    struct Column {
        int textNumber; // header: a run-time text
        int widthTwips;
    };
    // Name, path, extraction path, for single-image emulators the ZIP
    // element, then the four media columns, which stay empty.
    QList<Column> Columns() const;

    // The found games shown, in row order: those with a path, not removed.
    QList<int> Rows() const;
    // "i|": row keys are never numeric.
    static QString RowKey(int foundIndex);
    QStringList RowTexts(int foundIndex) const;

    // A copy of the game under "Copy of " + its name, appended to the list;
    // returns its index.
    int Duplicate(int foundIndex);
    // Message::RemoveFoundGame (No is the default); true when the game was removed.
    [[nodiscard]] bool Remove(int foundIndex);

    struct Unresolved {
        int count = 0;
        bool okEnabled = true;
    };
    // Single-image emulators: the ZIP games whose image inside is not known
    // block "OK"; with `showMessage`, Message::UnresolvedZipFiles says so.
    Unresolved CountUnresolvedSingleImageZipFiles(bool showMessage);

    int EmulatorIndex() const { return m_emulator; }
    bool SingleImage() const;
    QList<GameRecord>& Found() { return m_found; }
    const QList<GameRecord>& Found() const { return m_found; }
    const QStringList& Genres() const { return m_genres; }
    const QStringList& Origins() const { return m_origins; }

private:
    AppContext& m_context;
    int m_emulator;
    QList<GameRecord> m_found;
    QStringList m_genres;
    QStringList m_origins;
};

} // namespace kavra
