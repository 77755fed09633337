#pragma once

#include <QString>

namespace sorvane {

// The values collected from one game of MAME's list; every value starts empty
// for each game.
struct ListInfoGame {
    QString setName;
    QString description;
    QString year;
    QString manufacturer;
    QString resolution;
    QString colours;
    QString colourType;
    QString displayKind;
    QString displaySentence;
    QString listInfoHistory;
    QString cpuList;
    QString audioList;
    QString players;
    QString controls;
    bool playable = false;
    QString genre;
    QString history;

    // One "key value" line of a game block; unknown keys are ignored.
    void applyLine(const QString& key, const QString& value);

    // The value shapes of MAME's classic list: "( screen raster orientation
    // horizontal x 256 y 224 colors 256 freq 60 )", "( type cpu name Z80 clock
    // 3072000 )", "( players 2 control joy8way buttons 2 coins 1 )".
    void applyVideo(const QString& value);
    void applyChip(const QString& value);
    void applyInput(const QString& value);

    // One chip with its clock in hertz; a chip without a clock gets its bare name.
    static void addChip(QString& list, const QString& name, const QString& clock);

    // "1 Player using" or "<n> Players using".
    QString playersPhrase() const;
};

// Hertz as megahertz without trailing zeros: 3072000 gives "3.072".
QString MegahertzText(quint64 hertz);

} // namespace sorvane
