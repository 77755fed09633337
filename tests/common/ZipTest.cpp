#include "files/FileCrc.h"
#include "support/TestFiles.h"
#include "zip/ZipReader.h"
#include "zip/ZipWriter.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <zip.h>

using namespace kavra;
using kavra::test::readBytes;
using kavra::test::writeBytes;

namespace {

struct TestEntry {
    QByteArray name;
    QByteArray data;
    bool link = false; // a symbolic link whose target is `data`
};

// Builds an archive entry by entry with libzip, so hostile names are possible.
void MakeZip(const QString& path, const QList<TestEntry>& entries)
{
    int error = 0;
    zip_t* archive = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    ASSERT_NE(archive, nullptr);
    for (const TestEntry& e : entries) {
        zip_source_t* source = zip_source_buffer(archive, e.data.constData(), zip_uint64_t(e.data.size()), 0);
        const zip_int64_t index = e.name.endsWith('/') ? zip_dir_add(archive, e.name.constData(), 0)
                                                       : zip_file_add(archive, e.name.constData(), source, 0);
        ASSERT_GE(index, 0) << e.name.constData();
        if (e.name.endsWith('/'))
            zip_source_free(source);
        zip_set_file_compression(archive, zip_uint64_t(index), ZIP_CM_STORE, 0);
        if (e.link)
            zip_file_set_external_attributes(archive, zip_uint64_t(index), 0, ZIP_OPSYS_UNIX, (S_IFLNK | 0777) << 16);
    }
    ASSERT_EQ(zip_close(archive), 0);
}

QStringList FilesUnder(const QString& folder)
{
    QStringList files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext())
        files.append(QDir(folder).relativeFilePath(it.next()));
    files.sort();
    return files;
}

} // namespace

TEST(Zip, BackupRoundTrip)
{
    QTemporaryDir dir;
    const QString app = dir.filePath(QStringLiteral("app"));
    writeBytes(app + QStringLiteral("/Games.KAV"), "[VER4]\r\ngames\r\n");
    writeBytes(app + QStringLiteral("/Languages/English/Core.lrc"), QByteArray(300000, 'c'));
    writeBytes(dir.filePath(QStringLiteral("elsewhere/Kavra.INI")), "settings");

    const QString archivePath = dir.filePath(QStringLiteral("BackUp/20260101-120000.zip"));
    ASSERT_TRUE(QDir().mkpath(dir.filePath(QStringLiteral("BackUp"))));
    ZipWriter writer(archivePath, app);
    EXPECT_TRUE(writer.addFile(app + QStringLiteral("/Games.KAV")));
    EXPECT_TRUE(writer.addFile(app + QStringLiteral("/Languages/English/Core.lrc")));
    EXPECT_TRUE(writer.addFile(dir.filePath(QStringLiteral("elsewhere/Kavra.INI"))));
    EXPECT_FALSE(writer.addFile(app + QStringLiteral("/TSR.KAV")));
    ASSERT_TRUE(writer.write());

    ZipReader reader(archivePath);
    EXPECT_EQ(reader.test(), ZipReader::Ok);
    ASSERT_EQ(reader.list(), ZipReader::Ok);
    EXPECT_EQ(reader.entryNames(), (QStringList{"Games.KAV", "Languages/English/Core.lrc", "Kavra.INI"}));
    EXPECT_EQ(reader.entryCrc(QStringLiteral("Games.KAV")), CrcOfFile(app + QStringLiteral("/Games.KAV")));
    EXPECT_EQ(reader.entryCrc(QStringLiteral("games.kav")), QString());

    const QString out = dir.filePath(QStringLiteral("out"));
    ASSERT_EQ(reader.extractAll(out), ZipReader::Ok);
    EXPECT_EQ(FilesUnder(out), (QStringList{"Games.KAV", "Kavra.INI", "Languages/English/Core.lrc"}));
    EXPECT_EQ(readBytes(out + QStringLiteral("/Languages/English/Core.lrc")), QByteArray(300000, 'c'));
    EXPECT_EQ(readBytes(out + QStringLiteral("/Kavra.INI")), QByteArray("settings"));
}

// Files already there were not made by the extraction: none is written over
// (and so none deleted by its clean-up). One holding the entry as it is, left
// by an earlier extraction of the same archive, is used as it is.
TEST(Zip, ExtractionMakesFoldersAndWritesOverNothing)
{
    QTemporaryDir dir;
    const QString archivePath = dir.filePath(QStringLiteral("game.zip"));
    MakeZip(archivePath, {{"b.rom", "bbbb"},
                          {"empty/", ""},
                          {"a/c.rom", "cccc"},
                          {"win\\d.rom", "dddd"},
                          {"./e.rom", "eeee"},
                          {"f.rom", "f"}});
    const QString out = dir.filePath(QStringLiteral("extract/pacman"));
    writeBytes(out + QStringLiteral("/b.rom"), "someone else's file");

    ZipReader reader(archivePath);
    EXPECT_EQ(reader.extractAll(out), ZipReader::InTheWay);
    EXPECT_TRUE(reader.errorString().contains(QStringLiteral("b.rom"))) << reader.errorString().toStdString();
    EXPECT_EQ(readBytes(out + QStringLiteral("/b.rom")), QByteArray("someone else's file"));
    EXPECT_EQ(FilesUnder(out), QStringList{"b.rom"});
    EXPECT_TRUE(reader.writtenFiles().isEmpty());

    // The same file again, and one of a single byte: the archive's own, kept and not written.
    writeBytes(out + QStringLiteral("/b.rom"), "bbbb");
    writeBytes(out + QStringLiteral("/f.rom"), "f");
    ASSERT_EQ(reader.extractAll(out), ZipReader::Ok) << reader.errorString().toStdString();
    EXPECT_EQ(reader.entryNames(), (QStringList{"b.rom", "empty/", "a/c.rom", "win\\d.rom", "./e.rom", "f.rom"}));
    EXPECT_EQ(readBytes(out + QStringLiteral("/win/d.rom")), QByteArray("dddd"));
    EXPECT_EQ(FilesUnder(out), (QStringList{"a/c.rom", "b.rom", "e.rom", "f.rom", "win/d.rom"}));
    EXPECT_TRUE(QFileInfo(out + QStringLiteral("/empty")).isDir());
    QStringList written = reader.writtenFiles();
    for (QString& file : written)
        file = QDir(out).relativeFilePath(file);
    EXPECT_EQ(written, (QStringList{"a/c.rom", "win/d.rom", "e.rom"}));
    EXPECT_EQ(reader.entryCrc(QStringLiteral("a/c.rom")), QStringLiteral("D82DFA0E"));
}

TEST(Zip, HostileEntriesFailWithoutWritingAnything)
{
    QTemporaryDir dir;
    const QString outside = dir.filePath(QStringLiteral("outside"));
    const QByteArray absolute = QFile::encodeName(outside);
    const struct {
        const char* what;
        TestEntry entry;
    } cases[] = {
        {"parent", {"../outside", "x"}},
        {"nested parent", {"sub/../../outside", "x"}},
        {"backslash parent", {"..\\outside", "x"}},
        {"absolute", {absolute, "x"}},
        {"drive", {"C:\\outside", "x"}},
        {"link", {"link", absolute, true}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString archivePath = dir.filePath(QStringLiteral("hostile.zip"));
        // A harmless entry first: it must not be written either.
        MakeZip(archivePath, {{"first.rom", "1"}, c.entry});
        const QString out = dir.filePath(QStringLiteral("target/sub"));
        ZipReader reader(archivePath);
        EXPECT_EQ(reader.extractAll(out), ZipReader::UnsafeEntry);
        EXPECT_TRUE(reader.entryNames().isEmpty());
        EXPECT_FALSE(QFileInfo::exists(outside));
        EXPECT_EQ(FilesUnder(dir.path()), QStringList{"hostile.zip"});
        // Listing and testing do not write, so they still work.
        EXPECT_EQ(reader.list(), ZipReader::Ok);
    }
}

TEST(Zip, DamagedAndForeignFilesFailCleanly)
{
    QTemporaryDir dir;
    const QString good = dir.filePath(QStringLiteral("good.zip"));
    MakeZip(good, {{"a.rom", QByteArray(5000, 'a')}, {"b.rom", QByteArray(5000, 'b')}});
    const QByteArray bytes = readBytes(good);

    const QString truncated = dir.filePath(QStringLiteral("truncated.zip"));
    writeBytes(truncated, bytes.left(bytes.size() / 2));
    const QString text = dir.filePath(QStringLiteral("readme.zip"));
    writeBytes(text, "This is not an archive.\r\n");
    const QString empty = dir.filePath(QStringLiteral("empty.zip"));
    writeBytes(empty, "");
    for (const QString& path : {truncated, text, empty, dir.filePath(QStringLiteral("missing.zip")), QString()}) {
        SCOPED_TRACE(path.toStdString());
        ZipReader reader(path);
        EXPECT_NE(reader.test(), ZipReader::Ok);
        EXPECT_NE(reader.list(), ZipReader::Ok);
        EXPECT_NE(reader.extractAll(dir.filePath(QStringLiteral("out"))), ZipReader::Ok);
        EXPECT_TRUE(reader.entryNames().isEmpty());
        EXPECT_EQ(reader.entryCrc(QStringLiteral("a.rom")), QString());
    }

    // A changed byte inside the stored data: the directory is fine, the content is not.
    QByteArray corrupt = bytes;
    corrupt[corrupt.indexOf(QByteArray(100, 'b')) + 50] = 'X';
    const QString corruptPath = dir.filePath(QStringLiteral("corrupt.zip"));
    writeBytes(corruptPath, corrupt);
    ZipReader reader(corruptPath);
    EXPECT_EQ(reader.list(), ZipReader::Ok);
    EXPECT_EQ(reader.test(), ZipReader::Damaged);
    EXPECT_EQ(reader.extractAll(dir.filePath(QStringLiteral("out"))), ZipReader::Damaged);
}

TEST(Zip, WriterFailsWhenTheArchiveCannotBeWritten)
{
    QTemporaryDir dir;
    writeBytes(dir.filePath(QStringLiteral("a.txt")), "a");
    ZipWriter writer(dir.filePath(QStringLiteral("no/such/folder/backup.zip")), dir.path());
    ASSERT_TRUE(writer.addFile(dir.filePath(QStringLiteral("a.txt"))));
    EXPECT_FALSE(writer.write());
}

// A link standing in the extraction folder was not made by the extraction:
// it is never followed, so nothing outside the folder is written.
TEST(Zip, ExtractionNeverFollowsALinkItDidNotMake)
{
    QTemporaryDir dir;
    const QString elsewhere = dir.filePath(QStringLiteral("elsewhere"));
    writeBytes(elsewhere + QStringLiteral("/f.rom"), "precious");
    writeBytes(elsewhere + QStringLiteral("/top.rom"), "precious too");
    const QString out = dir.filePath(QStringLiteral("out"));
    ASSERT_TRUE(QDir().mkpath(out));
    ASSERT_TRUE(QFile::link(elsewhere, out + QStringLiteral("/sub")));
    ASSERT_TRUE(QFile::link(elsewhere + QStringLiteral("/top.rom"), out + QStringLiteral("/top.rom")));
    const struct {
        const char* what;
        TestEntry entry;
    } cases[] = {
        {"a file below a link", {"sub/f.rom", "evil"}},
        {"a folder that is a link", {"sub/", ""}},
        {"a file that is a link", {"top.rom", "evil"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString archivePath = dir.filePath(QStringLiteral("planted.zip"));
        MakeZip(archivePath, {{"first.rom", "1"}, c.entry});
        ZipReader reader(archivePath);
        EXPECT_EQ(reader.extractAll(out), ZipReader::UnsafeEntry);
        EXPECT_TRUE(reader.errorString().contains(QStringLiteral("is a link"))) << reader.errorString().toStdString();
        EXPECT_EQ(readBytes(elsewhere + QStringLiteral("/f.rom")), QByteArray("precious"));
        EXPECT_EQ(readBytes(elsewhere + QStringLiteral("/top.rom")), QByteArray("precious too"));
        // What the run wrote before it stopped is gone again.
        EXPECT_FALSE(QFileInfo::exists(out + QStringLiteral("/first.rom")));
        EXPECT_TRUE(reader.writtenFiles().isEmpty());
    }
}

// A run that fails part way leaves none of its files, the one cut short
// included; one that succeeds names every file it wrote.
TEST(Zip, AFailedExtractionLeavesNothingBehind)
{
    QTemporaryDir dir;
    const QString archivePath = dir.filePath(QStringLiteral("game.zip"));
    MakeZip(archivePath, {{"small.rom", "s"}, {"disk/big.rom", QByteArray(200000, 'b')}});
    const QString out = dir.filePath(QStringLiteral("out"));
    ZipReader reader(archivePath);
    {
        const kavra::test::FileSizeLimit limit(100000);
        EXPECT_EQ(reader.extractAll(out), ZipReader::WriteFailed);
    }
    EXPECT_TRUE(reader.errorString().contains(QStringLiteral("big.rom"))) << reader.errorString().toStdString();
    EXPECT_TRUE(FilesUnder(out).isEmpty()) << FilesUnder(out).join(u' ').toStdString();
    EXPECT_TRUE(reader.writtenFiles().isEmpty());

    ASSERT_EQ(reader.extractAll(out), ZipReader::Ok);
    EXPECT_EQ(reader.writtenFiles(),
              (QStringList{QDir(out).absoluteFilePath(QStringLiteral("small.rom")),
                           QDir(out).absoluteFilePath(QStringLiteral("disk/big.rom"))}));
}

namespace {

void AppendLe(QByteArray& out, quint64 value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.append(char((value >> (8 * i)) & 0xFF));
}

// An archive of stored entries each holding "abc" but claiming `claimed`
// bytes in its ZIP64 sizes: a bomb as its directory describes it.
QByteArray ClaimingArchive(const QList<QByteArray>& names, quint64 claimed)
{
    const quint32 crc = 0x352441C2; // CRC-32 of "abc"
    QByteArray zip;
    QByteArray directory;
    for (const QByteArray& name : names) {
        const quint64 offset = quint64(zip.size());
        QByteArray extra;
        AppendLe(extra, 1, 2);
        AppendLe(extra, 16, 2);
        AppendLe(extra, claimed, 8);
        AppendLe(extra, 3, 8);
        AppendLe(zip, 0x04034b50, 4);
        AppendLe(zip, 45, 2);
        AppendLe(zip, 0, 2);
        AppendLe(zip, 0, 2); // stored
        AppendLe(zip, 0, 2);
        AppendLe(zip, 0x21, 2);
        AppendLe(zip, crc, 4);
        AppendLe(zip, 0xFFFFFFFF, 4);
        AppendLe(zip, 0xFFFFFFFF, 4);
        AppendLe(zip, quint64(name.size()), 2);
        AppendLe(zip, quint64(extra.size()), 2);
        zip += name + extra + "abc";
        AppendLe(directory, 0x02014b50, 4);
        AppendLe(directory, 45, 2);
        AppendLe(directory, 45, 2);
        AppendLe(directory, 0, 2);
        AppendLe(directory, 0, 2);
        AppendLe(directory, 0, 2);
        AppendLe(directory, 0x21, 2);
        AppendLe(directory, crc, 4);
        AppendLe(directory, 0xFFFFFFFF, 4);
        AppendLe(directory, 0xFFFFFFFF, 4);
        AppendLe(directory, quint64(name.size()), 2);
        AppendLe(directory, quint64(extra.size()), 2);
        AppendLe(directory, 0, 2);
        AppendLe(directory, 0, 2);
        AppendLe(directory, 0, 2);
        AppendLe(directory, 0, 4);
        AppendLe(directory, offset, 4);
        directory += name + extra;
    }
    const quint64 directoryAt = quint64(zip.size());
    zip += directory;
    AppendLe(zip, 0x06054b50, 4);
    AppendLe(zip, 0, 2);
    AppendLe(zip, 0, 2);
    AppendLe(zip, quint64(names.size()), 2);
    AppendLe(zip, quint64(names.size()), 2);
    AppendLe(zip, quint64(directory.size()), 4);
    AppendLe(zip, directoryAt, 4);
    AppendLe(zip, 0, 2);
    return zip;
}

} // namespace

// An archive whose files need more room than the disk has is refused before
// anything is written, and says why; sizes that add up beyond any number
// are no way around it.
TEST(Zip, AnArchiveBiggerThanTheFreeSpaceIsRefusedUpFront)
{
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("out"));
    const struct {
        const char* what;
        QList<QByteArray> names;
        quint64 claimed;
    } cases[] = {
        {"one huge file", {"bomb.rom"}, quint64(1) << 60},
        {"sizes that wrap around", {"a.rom", "b.rom"}, quint64(1) << 63},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString archivePath = dir.filePath(QStringLiteral("bomb.zip"));
        writeBytes(archivePath, ClaimingArchive(c.names, c.claimed));
        ZipReader reader(archivePath);
        ASSERT_EQ(reader.list(), ZipReader::Ok) << reader.errorString().toStdString();
        EXPECT_EQ(reader.extractAll(out), ZipReader::NoRoom) << reader.errorString().toStdString();
        EXPECT_TRUE(reader.errorString().contains(QStringLiteral("bytes free"))) << reader.errorString().toStdString();
        EXPECT_TRUE(FilesUnder(out).isEmpty());
    }
    // The same archive claiming its true size extracts.
    writeBytes(dir.filePath(QStringLiteral("honest.zip")), ClaimingArchive({"honest.rom"}, 3));
    ZipReader honest(dir.filePath(QStringLiteral("honest.zip")));
    ASSERT_EQ(honest.extractAll(out), ZipReader::Ok) << honest.errorString().toStdString();
    EXPECT_EQ(readBytes(out + QStringLiteral("/honest.rom")), QByteArray("abc"));
}
