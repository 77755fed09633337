#include "files/FileTransaction.h"

#include "files/TextFile.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace kavra::test {
namespace {

FileContent Bytes(const QByteArray& bytes)
{
    return [bytes](QIODevice& file, QString& reason) { return WriteInPieces(file, bytes, reason); };
}

class FileTransactionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        writeBytes(path("a.txt"), "old a");
        writeBytes(path("b.txt"), "old b");
    }
    QString path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
    QString journal() const { return path("journal"); }
    QByteArray contents(const char* name) const { return readBytes(path(name)); }

    QTemporaryDir dir;
};

TEST_F(FileTransactionTest, ReplacesEveryFileAndLeavesNothingBehind)
{
    FileTransaction transaction(journal());
    transaction.Add(path("a.txt"), Bytes("new a"));
    transaction.Add(path("b.txt"), Bytes("new b"));
    transaction.Add(path("c.txt"), Bytes("new c"));
    ASSERT_TRUE(transaction.Commit());
    EXPECT_EQ(contents("a.txt"), "new a");
    EXPECT_EQ(contents("b.txt"), "new b");
    EXPECT_EQ(contents("c.txt"), "new c");
    EXPECT_EQ(filesUnder(dir.path()), (QStringList{"a.txt", "b.txt", "c.txt"}));
}

// Whichever file fails, and however far the write got, every file stays old.
TEST_F(FileTransactionTest, AFailureAnywhereLeavesEveryFileAsItWas)
{
    const QByteArray large(64 * 1024, 'x');
    for (const qint64 limit : {qint64(1), qint64(100), qint64(5000), qint64(40000)}) {
        SCOPED_TRACE(limit);
        FileWrite result;
        {
            const FileSizeLimit sizeLimit(limit);
            FileTransaction transaction(journal());
            transaction.Add(path("a.txt"), Bytes("new a"));
            transaction.Add(path("b.txt"), Bytes(large));
            result = transaction.Commit();
        }
        ASSERT_FALSE(result);
        EXPECT_TRUE(result.reason().contains(QStringLiteral("File too large")) || result.path() == journal())
            << result.text().toStdString();
        EXPECT_EQ(contents("a.txt"), "old a");
        EXPECT_EQ(contents("b.txt"), "old b");
        EXPECT_EQ(filesUnder(dir.path()), (QStringList{"a.txt", "b.txt"}));
    }
    // A folder in the way of one file: the other is not replaced either.
    QDir().mkpath(path("c.txt"));
    FileTransaction transaction(journal());
    transaction.Add(path("a.txt"), Bytes("new a"));
    transaction.Add(path("c.txt"), Bytes("new c"));
    const FileWrite result = transaction.Commit();
    ASSERT_FALSE(result);
    EXPECT_EQ(result.path(), path("c.txt"));
    EXPECT_EQ(contents("a.txt"), "old a");
}

// What a kill leaves at each point of a commit, and what the next start makes of it.
TEST_F(FileTransactionTest, RecoveryFinishesACompleteJournalAndDropsAnIncompleteOne)
{
    const QString stagedA = FileTransaction::StagedPath(path("a.txt"));
    const QString stagedB = FileTransaction::StagedPath(path("b.txt"));
    const QByteArray files = "[\"" + path("a.txt").toUtf8() + "\",\"" + path("b.txt").toUtf8() + "\"]";
    const struct {
        const char* state;
        bool aRenamed; // the kill came after the first rename
        QByteArray a;
        QByteArray b;
    } cases[] = {
        {"prepared", false, "old a", "old b"},
        {"complete", false, "new a", "new b"},
        {"complete", true, "new a", "new b"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.state) + (c.aRenamed ? ", a renamed" : ""));
        SetUp();
        writeBytes(c.aRenamed ? path("a.txt") : stagedA, "new a");
        writeBytes(stagedB, "new b");
        writeBytes(journal(), "{\"state\":\"" + QByteArray(c.state) + "\",\"files\":" + files + "}");
        EXPECT_EQ(FileTransaction::Recover(journal()), QString());
        EXPECT_EQ(contents("a.txt"), c.a);
        EXPECT_EQ(contents("b.txt"), c.b);
        EXPECT_EQ(filesUnder(dir.path()), (QStringList{"a.txt", "b.txt"}));
    }
    // Nothing to do without a journal; one that is not a journal is named and kept.
    EXPECT_EQ(FileTransaction::Recover(journal()), QString());
    writeBytes(journal(), "garbage");
    EXPECT_TRUE(FileTransaction::Recover(journal()).contains(QStringLiteral("not a journal")));
    EXPECT_TRUE(QFileInfo::exists(journal()));
}

TEST(InterruptedSaves, OnlyWhatASaveOfTheFileLeavesIsRemoved)
{
    QTemporaryDir dir;
    const QString games = dir.filePath(QStringLiteral("Games.KAV"));
    for (const char* name : {"Games.KAV", "Games.KAV.aB3dE9", "Games.KAV.kavra-new.Zz0000", "Games.KAV.bak",
                             "Games.KAV.toolong1", "Games.KAVaB3dE9", "Other.KAV.aB3dE9"})
        writeBytes(dir.filePath(QString::fromLatin1(name)), "x");
    RemoveInterruptedSaves(games);
    EXPECT_EQ(filesUnder(dir.path()),
              (QStringList{"Games.KAV", "Games.KAV.bak", "Games.KAV.toolong1", "Games.KAVaB3dE9", "Other.KAV.aB3dE9"}));
}

} // namespace
} // namespace kavra::test
