// What the writers write, the readers read: random records with values from
// every corner of each field's range go through the games and emulators
// files and come back equal; values no file can hold come back in the form
// the catalogue stores them in, and never leave a file that cannot be read.
#include "catalogue/CatalogueFiles.h"
#include "catalogue/DataFormat.h"
#include "catalogue/EmulatorsStore.h"
#include "catalogue/GamesStore.h"
#include "CatalogueFixture.h"
#include "support/Printers.h"
#include "app/CatalogueStorage.h"

#include <QRandomGenerator>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace kavra;

namespace {

// Characters a text is drawn from: plain letters and blanks, accents, the
// separators of other files, control characters, a character beyond the
// Basic Multilingual Plane, and the two a line cannot hold (first, so that
// the in-range texts can leave them out).
const QStringList kPieces = {QStringLiteral("\n"), QStringLiteral("\r"), QStringLiteral("|"),
                             QStringLiteral("a"), QStringLiteral("Z"), QStringLiteral("7"), QStringLiteral(" "),
                             QStringLiteral("\t"), QStringLiteral("é"), QStringLiteral("Ä"), QStringLiteral("€"),
                             QStringLiteral("¬"), QStringLiteral("*"), QStringLiteral("\x01"),
                             QStringLiteral("\x1b"), QStringLiteral("\\"), QStringLiteral("\""),
                             QString::fromUtf8("\U0001F3AE"), QStringLiteral("-MEDIAPATH END-"),
                             QStringLiteral("[VER 14]"), QStringLiteral("DIRECTLAUNCH:-1")};

class Values {
public:
    explicit Values(quint32 seed) : m_random(seed) {}

    int Below(int n) { return int(m_random.bounded(n)); }
    bool Flag() { return Below(2) == 1; }

    // What a field may hold: every piece, or none that breaks a line, or also
    // no bar where a bar separates the fields of the line.
    enum class Room { Anything, Line, BarFree };
    QString Text(Room room, int longest = 12)
    {
        const int skipped = room == Room::Anything ? 0 : room == Room::Line ? 2 : 3;
        QString text;
        for (int i = Below(longest + 1); i > 0; --i)
            text += kPieces[skipped + Below(int(kPieces.size()) - skipped)];
        return text;
    }
    // A text the file stores trimmed, after `prefix` when one is given.
    QString Trimmed(Room room, const QString& prefix = {}) { return (prefix + Text(room)).trimmed(); }

    template <typename Int>
    Int Integer()
    {
        const Int corners[] = {std::numeric_limits<Int>::min(), std::numeric_limits<Int>::max(), Int(0), Int(1),
                               Int(-1)};
        if (Flag())
            return corners[Below(std::size(corners))];
        return Int(m_random.generate64());
    }
    float Float()
    {
        const float corners[] = {0.0f, -0.0f, 0.5f, 5.0f, 3.14159274f, -2.5e-7f, 1e30f,
                                 std::numeric_limits<float>::max(), std::numeric_limits<float>::lowest(),
                                 std::numeric_limits<float>::min(), std::numeric_limits<float>::denorm_min()};
        if (Flag())
            return corners[Below(std::size(corners))];
        return float(m_random.generateDouble() * 2000 - 1000);
    }
    double Double()
    {
        const double corners[] = {0.0, 1.0, std::ldexp(1.0, 62), std::numeric_limits<double>::max(),
                                  std::numeric_limits<double>::denorm_min(), -123.456};
        return Flag() ? corners[Below(std::size(corners))] : m_random.generateDouble() * 1e6;
    }
    // Whole seconds, as the file stores play times, up to the longest one.
    double PlayTime()
    {
        const qint64 longest = qint64(MaxPlayTimeDays) * 86400;
        const qint64 corners[] = {0, 1, 86399, 86400, longest};
        const qint64 seconds = Flag() ? corners[Below(std::size(corners))] : qint64(m_random.bounded(double(longest)));
        return double(seconds) / 86400.0;
    }

private:
    QRandomGenerator m_random;
};

using Room = Values::Room;

qint64 Seconds(double days)
{
    return std::llround(days * 86400.0);
}

class RoundTrip : public kavra::test::CatalogueFixture {
protected:
    void SetUp() override
    {
        CatalogueFixture::SetUp();
        context.ResetEmulators();
        // Standing data over the whole range of its byte-sized indices.
        for (QStringList* list : {&catalogue().gstrOrigins, &catalogue().gstrGenres, &catalogue().gstrDisplayTypes,
                                  &catalogue().gstrColourTypes}) {
            list->clear();
            for (int i = 0; i < 256; ++i)
                list->append(QStringLiteral("Entry %1").arg(i));
        }
    }

    // An emulator whose games keep their parameter lines, or one whose first
    // parameter is undefined, whose games keep none.
    void AddEmulators()
    {
        for (int i = 0; i < 4; ++i) {
            EmulatorRecord emulator;
            emulator.strName = QStringLiteral("Emulator %1").arg(i);
            emulator.Parameters.clear();
            for (int p = 0; p <= i; ++p) {
                ParameterRecord parameter;
                parameter.strParameter = i == 3 ? QString() : QStringLiteral("-p%1").arg(p);
                emulator.Parameters.append(parameter);
            }
            catalogue().AddEmulator(emulator);
        }
    }

    GameRecord RandomGame(Values& v, bool inRange)
    {
        const Room line = inRange ? Room::Line : Room::Anything;
        const Room barFree = inRange ? Room::BarFree : Room::Anything;
        GameRecord g;
        g.strName = QStringLiteral("N") + v.Text(barFree);
        g.strYear = v.Text(barFree, 4);
        g.strManufacturer = v.Text(line);
        g.strFile = v.Text(line);
        g.strVolumeName = v.Text(line);
        g.strExtractionPath = v.Text(line);
        g.strZipElement = v.Text(line);
        g.booUseZipNameAsIdentifier = v.Flag();
        g.booFavourite = v.Flag();
        g.lngPlayCount = v.Integer<qint32>();
        g.sngRating = v.Float();
        g.dtePlayTime = v.PlayTime();
        const auto standing = [&v](const QStringList& list, quint8& index, QString& text) {
            index = quint8(v.Below(256));
            text = list[index];
        };
        standing(catalogue().gstrOrigins, g.bytOrigin, g.strOrigin);
        standing(catalogue().gstrGenres, g.bytGenre, g.strGenre);
        standing(catalogue().gstrDisplayTypes, g.bytDisplayType, g.strDisplayType);
        standing(catalogue().gstrColourTypes, g.bytColourType, g.strColourType);
        g.lngPlayers = v.Below(256);
        g.strBatchFile = v.Text(line);
        g.strAltCommandLine = v.Text(line);
        g.booUseAltCommandLine = v.Flag();
        g.booUseAlternateEXE = v.Flag();
        g.booPlayable = v.Flag();
        g.MediaLocations.clear();
        for (int i = 1 + v.Below(3); i > 0; --i)
            g.MediaLocations.append({v.Text(barFree), v.Text(barFree), v.Text(barFree), v.Integer<qint32>(), v.Flag()});
        g.intEmulator = v.Below(catalogue().emulatorIdEnd());
        const auto& parameters = catalogue().emulator(g.emulator()).Parameters;
        const bool keeps = EmulatorsStore::IsParameterDefined(parameters.first());
        g.ParameterOn.clear();
        g.ParameterValues.clear();
        for (qsizetype p = 0; p < parameters.size(); ++p) {
            g.ParameterOn.append(!keeps || v.Flag());
            g.ParameterValues.append(keeps ? v.Text(barFree) : QString());
        }
        return g;
    }

    // The game as the catalogue can store it: what reading the file gives.
    static GameRecord Stored(GameRecord g)
    {
        for (QString* text : {&g.strName, &g.strYear})
            *text = StorableText(*text, true);
        for (QString* text : {&g.strManufacturer, &g.strFile, &g.strVolumeName, &g.strExtractionPath,
                              &g.strZipElement, &g.strBatchFile, &g.strAltCommandLine})
            *text = StorableText(*text);
        for (MediaSearchPath& location : g.MediaLocations) {
            for (QString* text : {&location.strLongName, &location.strSearchPath, &location.strShortName})
                *text = StorableText(*text, true);
        }
        for (QString& value : g.ParameterValues)
            value = StorableText(value, true);
        g.lngPlayers = StorablePlayers(g.lngPlayers);
        g.sngRating = StorableRating(g.sngRating);
        g.dtePlayTime = StorablePlayTime(g.dtePlayTime);
        return g;
    }

    // Writes the games, reads them back and compares each with what it should be.
    void ExpectGamesReadBack(const QList<GameRecord>& games, const QList<GameRecord>& expected)
    {
        catalogue().ClearGames();
        for (const GameRecord& game : games)
            catalogue().AppendGame(game);
        ASSERT_TRUE(CatalogueStorage::WriteGames(context));
        const QByteArray first = readBytes(file("Games.KAV"));
        const ReadResult read = CatalogueStorage::ReadGames(context);
        ASSERT_TRUE(read) << read.error().text().toStdString();
        ASSERT_EQ(CatalogueFiles::Games(catalogue()).size(), expected.size() + 1);
        for (qsizetype i = 0; i < expected.size(); ++i) {
            GameRecord back = catalogue().game(GameId(int(i)));
            EXPECT_EQ(Seconds(back.dtePlayTime), Seconds(expected[i].dtePlayTime)) << i;
            back.dtePlayTime = expected[i].dtePlayTime;
            EXPECT_EQ(back, expected[i]) << "game " << i << ": " << expected[i].strName.toStdString();
        }
        // Written again, the file is the same: nothing drifts from save to save.
        ASSERT_TRUE(CatalogueStorage::WriteGames(context));
        EXPECT_EQ(readBytes(file("Games.KAV")), first);
    }

    QByteArray readBytes(const QString& path) const { return kavra::test::readBytes(path); }
};

TEST_F(RoundTrip, GamesOverTheWholeRangeOfEveryField)
{
    AddEmulators();
    Values v(20260422);
    QList<GameRecord> games;
    for (int i = 0; i < 400; ++i)
        games.append(RandomGame(v, true));
    ExpectGamesReadBack(games, games);
}

// Players of 300 or -1, a rating or play time that is no number, a name
// with a bar or a line break: the file still reads, every game in it.
TEST_F(RoundTrip, GamesWithValuesNoFileCanHoldStillReadBack)
{
    AddEmulators();
    Values v(77);
    QList<GameRecord> games;
    QList<GameRecord> expected;
    for (int i = 0; i < 400; ++i) {
        GameRecord game = RandomGame(v, false);
        switch (i % 6) {
        case 0:
            game.lngPlayers = std::array{300, -1, 1000, 999999999, std::numeric_limits<qint32>::min()}[v.Below(5)];
            break;
        case 1:
            game.sngRating = std::array{std::nanf(""), std::numeric_limits<float>::infinity(),
                                        -std::numeric_limits<float>::infinity()}[v.Below(3)];
            break;
        case 2:
            game.dtePlayTime = std::array{std::nan(""), 1e300, -5.0, MaxPlayTimeDays * 2}[v.Below(4)];
            break;
        default:
            break;
        }
        games.append(game);
        expected.append(Stored(game));
    }
    ExpectGamesReadBack(games, expected);
}

namespace {

ParameterRecord RandomParameter(Values& v, bool inRange)
{
    const Room line = inRange ? Room::Line : Room::Anything;
    ParameterRecord p;
    // A defined switch; its line opens the parameter and never reads as a keyword.
    p.strParameter = QStringLiteral("-") + v.Trimmed(line);
    p.strDescription = v.Text(line);
    p.strOutputFile = v.Trimmed(line);
    p.strImportQuestion = v.Trimmed(line);
    p.intGroup = v.Integer<qint16>();
    p.bytType = quint8(v.Below(256));
    if (TypeKeepsINIEntryLength(p.bytType))
        p.intINIEntryLength = v.Integer<qint16>();
    p.bytAdvancedKind = v.Flag() ? quint8(advancedkindRange) : quint8(v.Below(256));
    if (p.bytAdvancedKind == advancedkindRange) {
        p.strRangeParameter = v.Text(line);
        p.sngDefault = v.Float();
        p.sngLargeIncrement = v.Float();
        p.sngMaximum = v.Float();
        p.sngMinimum = v.Float();
        p.sngSmallIncrement = v.Float();
        p.bytValueKind = quint8(v.Below(256));
    }
    if (v.Flag()) {
        p.Options.clear();
        for (int i = 1 + v.Below(3); i > 0; --i)
            p.Options.append({v.Text(line), v.Text(line), QStringLiteral("v") + v.Text(line), v.Integer<qint16>(),
                              v.Flag()});
    }
    p.booDefault = v.Flag();
    return p;
}

EmulatorRecord RandomEmulator(Values& v, int number, bool inRange)
{
    const Room line = inRange ? Room::Line : Room::Anything;
    EmulatorRecord e;
    e.strName = QStringLiteral("Emulator %1 ").arg(number, 3, 10, QLatin1Char('0')) + v.Text(Room::BarFree);
    e.strSystem = v.Text(line);
    e.strVersion = v.Text(line);
    e.strEXE = v.Trimmed(line);
    e.strAlternateEXE = v.Trimmed(line);
    e.strInfoFile = v.Trimmed(line);
    e.strConfigurationFile = v.Trimmed(line);
    e.strIconFile = v.Trimmed(line, QStringLiteral("icon "));
    e.MediaLocations.clear();
    for (int i = 1 + v.Below(3); i > 0; --i)
        e.MediaLocations.append({v.Text(inRange ? Room::BarFree : line), v.Text(line),
                                 v.Text(inRange ? Room::BarFree : line), v.Integer<qint32>(), false});
    e.strPreviewImage = v.Trimmed(line);
    e.dblGroups = v.Double();
    if (v.Flag()) {
        e.strGameInfoFile = v.Trimmed(line, QStringLiteral("info "));
        e.strEndOfBlockIdentifier = v.Text(line);
        e.strGameIdentifier = v.Text(line);
        e.strInformationBlockIdentifier = v.Text(line);
        e.strCloneVariantIdentifier = v.Text(line);
        e.booDisplayAllInfo = v.Flag();
        e.booDisplayAllIfNotFound = v.Flag();
    }
    e.Parameters.clear();
    for (int i = 1 + v.Below(4); i > 0; --i)
        e.Parameters.append(RandomParameter(v, inRange));
    e.booDirectLaunch = v.Flag();
    e.booUseTSRs = v.Flag();
    e.booProcessZips = v.Flag();
    e.booSingleGameEmulator = v.Flag();
    // A single-game emulator stores none of these: they read back fixed.
    e.booParametersBeforeFile = e.booSingleGameEmulator || v.Flag();
    if (!e.booSingleGameEmulator) {
        e.strExtractDirectory = v.Trimmed(line);
        e.booSingleImage = v.Flag();
        e.booMultipleImages = v.Flag();
        e.booIncludeFullPath = v.Flag();
    }
    e.booUseAlternateEXE = v.Flag();
    return e;
}

// The emulator as the file stores it: line breaks as blanks, numbers that
// are no numbers as 0, blanks at the ends of the trimmed lines gone.
EmulatorRecord StoredEmulator(EmulatorRecord e)
{
    const auto oneLine = [](QString& text, bool trimmed) {
        text = StorableText(text);
        if (trimmed)
            text = text.trimmed();
    };
    for (QString* text : {&e.strName, &e.strSystem, &e.strVersion, &e.strEndOfBlockIdentifier,
                          &e.strGameIdentifier, &e.strInformationBlockIdentifier, &e.strCloneVariantIdentifier})
        oneLine(*text, false);
    for (QString* text : {&e.strEXE, &e.strAlternateEXE, &e.strInfoFile, &e.strConfigurationFile, &e.strIconFile,
                          &e.strPreviewImage, &e.strGameInfoFile, &e.strExtractDirectory})
        oneLine(*text, true);
    for (MediaSearchPath& location : e.MediaLocations) {
        location.strLongName = StorableText(location.strLongName, true);
        location.strSearchPath = StorableText(location.strSearchPath, true);
        oneLine(location.strShortName, false);
    }
    for (ParameterRecord& p : e.Parameters) {
        oneLine(p.strParameter, false);
        oneLine(p.strDescription, false);
        oneLine(p.strOutputFile, true);
        oneLine(p.strImportQuestion, true);
        oneLine(p.strRangeParameter, false);
        for (float* number : {&p.sngDefault, &p.sngLargeIncrement, &p.sngMaximum, &p.sngMinimum, &p.sngSmallIncrement})
            *number = std::isfinite(*number) ? *number : 0.0f;
        for (ParameterOption& o : p.Options) {
            for (QString* text : {&o.strValue, &o.strDescription, &o.strImportQuestion})
                oneLine(*text, false);
        }
    }
    e.dblGroups = std::isfinite(e.dblGroups) ? e.dblGroups : 0.0;
    return e;
}

} // namespace

TEST_F(RoundTrip, EmulatorsOverTheWholeRangeOfEveryFieldAndBeyond)
{
    for (const bool inRange : {true, false}) {
        SCOPED_TRACE(inRange ? "values in range" : "values no file can hold");
        Values v(inRange ? 4242 : 99);
        context.ResetEmulators();
        QList<EmulatorRecord> expected;
        for (int i = 0; i < 150; ++i) {
            EmulatorRecord emulator = RandomEmulator(v, i, inRange);
            if (!inRange && i % 5 == 0)
                emulator.Parameters.first().sngDefault = std::nanf("");
            if (!inRange && i % 7 == 0)
                emulator.dblGroups = std::numeric_limits<double>::infinity();
            catalogue().AddEmulator(emulator);
            expected.append(inRange ? emulator : StoredEmulator(emulator));
        }
        ASSERT_TRUE(CatalogueStorage::WriteEmulators(context));
        const ReadResult read = CatalogueStorage::ReadEmulators(context);
        ASSERT_TRUE(read) << read.error().text().toStdString();
        // The file is sorted by name, and the numbered names sort as made.
        const auto& emulators = CatalogueFiles::Emulators(catalogue());
        ASSERT_EQ(emulators.size(), expected.size() + 2);
        for (qsizetype i = 0; i < expected.size(); ++i)
            EXPECT_EQ(emulators[i + 1], expected[i]) << "emulator " << i;
    }
}

} // namespace
