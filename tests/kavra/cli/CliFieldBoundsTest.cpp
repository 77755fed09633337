// Texts far longer than any real name, maker or path, through every command
// that brings them into the catalogue: each is cut at its bound where it
// enters, and the catalogue saved with the longest values each command takes
// always loads again.
#include "CliFixture.h"
#include "catalogue/FieldBounds.h"
#include "support/TestFiles.h"

using namespace kavra;
using namespace kavra::test;

namespace {

class CliFieldBounds : public CliFixture {
protected:
    void SetUp() override
    {
        CliFixture::SetUp();
        arcade = AddEmulator(QStringLiteral("Arcade"), QStringLiteral("/emu/arcade"));
        AddGame(QStringLiteral("ab ab"), QStringLiteral("/roms/ab.zip"), arcade);
        SaveCatalogue();
    }

    // The catalogue loads, and no name is beyond its bound.
    void ExpectLoads(const std::string& what)
    {
        const CliRun games = Run({"games", "--format", "tsv"});
        ASSERT_EQ(games.exitCode, 0) << what << ": " << games.err.left(300).toStdString();
        for (const QString& row : games.out.split(u'\n', Qt::SkipEmptyParts).mid(1)) {
            const QStringList fields = row.split(u'\t');
            EXPECT_LE(fields.value(GameColumn("name")).size(), FieldBounds::kName) << what;
            EXPECT_LE(fields.value(GameColumn("manufacturer")).size(), FieldBounds::kName) << what;
            EXPECT_LE(fields.value(GameColumn("year")).size(), FieldBounds::kYear) << what;
            EXPECT_LE(fields.value(GameColumn("file")).size(), FieldBounds::kPath) << what;
        }
    }

    int arcade = 0;
};

TEST_F(CliFieldBounds, ImportedListsInEveryFormat)
{
    // Within what each list reader takes: line formats read lines of up to a megabyte.
    const QByteArray huge(3 << 20, 'n');
    const QByteArray long1(500 * 1024, 'n');
    const QByteArray longPath = "/roms/" + QByteArray(400 * 1024, 'p') + ".bin";
    const struct {
        const char* format;
        const char* file;
        QByteArray list;
    } lists[] = {
        {"esde", "gamelist.xml",
         "<gameList><game><path>/roms/" + huge + ".bin</path><name>" + huge + "</name><developer>" + huge
             + "</developer><genre>" + huge + "</genre></game></gameList>"},
        {"retroarch", "list.lpl", "{\"items\": [{\"path\": \"/roms/" + huge + "\", \"label\": \"" + huge + "\"}]}"},
        {"attract", "romlist.txt",
         "#Name;Title;Emulator;CloneOf;Year;Manufacturer;Category\n" + long1 + ";" + long1.left(100000) + ";;;"
             + QByteArray(100000, '9') + ";" + long1.left(100000) + ";" + long1.left(100000) + "\n"},
        {"pegasus", "metadata.pegasus.txt",
         "game: " + long1 + "\nfile: " + longPath + "\ndeveloper: " + long1 + "\n"},
    };
    for (const auto& l : lists) {
        SCOPED_TRACE(l.format);
        const QString path = TempFile(QStringLiteral("lists/") + QLatin1String(l.file));
        writeBytes(path, l.list);
        const CliRun run = Run({"import-games", "--format", l.format, path, "--emulator", "Arcade"});
        EXPECT_EQ(run.exitCode, 0) << run.err.left(300).toStdString();
        ExpectLoads(l.format);
    }
}

TEST_F(CliFieldBounds, MatchedFromADatWithHugeTexts)
{
    const QByteArray huge(2 << 20, 'd');
    const QString dat = TempFile("huge.dat");
    writeBytes(dat, "<?xml version=\"1.0\"?>\n<datafile><header><name>x</name></header>\n"
                    "<game name=\"ab\"><description>" + huge + "</description><year>" + huge
                        + "</year><manufacturer>" + huge + "</manufacturer>"
                          "<rom name=\"ab.bin\" size=\"1\" crc=\"12345678\"/></game>\n</datafile>\n");
    writeBytes(AppFile("Resources.KAV"), ("0*" + dat + "*Arcade|\r\n").toUtf8());
    const CliRun run = Run({"match", "Arcade"});
    EXPECT_EQ(run.exitCode, 0) << run.err.left(300).toStdString();
    ExpectLoads("match");
    EXPECT_EQ(GameRow(QString(FieldBounds::kName, u'd')).value(GameColumn("year")).size(), FieldBounds::kYear);
}

// A replacement that grows the names run after run: the longest argument a
// command takes, of characters of three bytes each.
TEST_F(CliFieldBounds, ReplacementsThatGrowANameRunAfterRun)
{
    const QString euros(40000, QChar(0x20AC));
    for (const QString& find : {QStringLiteral("a"), QString(QChar(0x20AC))}) {
        const CliRun run = Run({"replace", find, euros});
        EXPECT_EQ(run.exitCode, 0) << run.err.left(300).toStdString();
        ExpectLoads("replace");
    }
    EXPECT_EQ(Tsv(QStringLiteral("games")).value(1).split(u'\t').value(GameColumn("name")).size(), FieldBounds::kName);
}

TEST_F(CliFieldBounds, AnEmulatorWithHugeDetails)
{
    // The longest argument a command takes is 128 KiB.
    const QString huge(40000, QChar(0x20AC));
    const CliRun run = Run({"add-emulator", "Big", "--exe", QStringLiteral("/emu/") + huge, "--system", huge,
                            "--version", huge, "--extract-path", QStringLiteral("/x/") + huge});
    EXPECT_EQ(run.exitCode, 0) << run.err.left(300).toStdString();
    const QStringList rows = Tsv(QStringLiteral("emulators"));
    ASSERT_EQ(rows.size(), 3);
    // index, name, system, version, exe
    const QStringList big = rows[2].split(u'\t');
    EXPECT_EQ(big.value(1), QStringLiteral("Big"));
    EXPECT_EQ(big.value(2).size(), FieldBounds::kName);
    EXPECT_EQ(big.value(3).size(), FieldBounds::kName);
    EXPECT_EQ(big.value(4).size(), FieldBounds::kPath);
}

} // namespace
