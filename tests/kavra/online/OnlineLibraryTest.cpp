#include "OnlineFixture.h"

#include "app/ProgramLibraries.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace kavra;
using namespace kavra::test;

namespace {

// Whether the process has the library mapped, by its file name's start.
bool Mapped(const char* library)
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains(library);
}

// A scrape as Kavra runs it: this test does not link the transport, which
// comes with the library loaded from the program's folder at the first fetch.
class OnlineLibraryTest : public OnlineFixture {};

} // namespace

// The first fetch loads the transport's library from the program's folder
// and scrapes through it; without it, or with a file that is no such
// library, the run does not start, says why and asks no source.
TEST_F(OnlineLibraryTest, TheFirstFetchLoadsTheTransportOrTheRunSaysWhyNot)
{
    enum class Library { Missing, NotALibrary, Built };
    struct Case {
        const char* name;
        Library library;
        const char* reason; // a part of the reason a run that fails gives
    };
    // The built library last: once loaded it stays.
    const Case cases[] = {
        {"no library", Library::Missing, "is missing"},
        {"a file that is no library", Library::NotALibrary, KAVRA_HTTP_TRANSPORT_FILE},
        {"the built library", Library::Built, ""},
    };
    const int first = AddGame(QStringLiteral("Star Quest"));
    AddGame(QStringLiteral("Moon Base"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir elsewhere;
        ASSERT_TRUE(elsewhere.isValid());
        const QString program = c.library == Library::Built ? QStringLiteral(KAVRA_PROGRAM_FOLDER)
                                                            : elsewhere.filePath(QStringLiteral("bin"));
        if (c.library == Library::NotALibrary) {
            const QString folder = ProgramLibraries::Folder(program);
            ASSERT_TRUE(QDir().mkpath(folder));
            QFile file(QDir(folder).filePath(QStringLiteral(KAVRA_HTTP_TRANSPORT_FILE)));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("not a library\n");
        }
        context.programFolder = program;
        ASSERT_FALSE(Mapped("libcurl")) << "nothing of the transport before the first fetch";

        ScrapeRequest request = Request({QStringLiteral("thegamesdb")});
        request.media.clear();
        const RunRecord record = Scrape(request);

        if (c.library != Library::Built) {
            EXPECT_EQ(record.summary.end, ScrapeSummary::End::Failed);
            EXPECT_TRUE(record.summary.endReason.contains(QString::fromLatin1(c.reason)))
                << record.summary.endReason.toStdString();
            EXPECT_EQ(server.requestCount(), 0);
            EXPECT_EQ(Game(first).strManufacturer, QString());
            continue;
        }
        ASSERT_EQ(record.summary.end, ScrapeSummary::End::Finished) << record.summary.endReason.toStdString();
        EXPECT_EQ(record.summary.changed, 2);
        EXPECT_GT(server.requestCount(), 0);
        EXPECT_EQ(Game(first).strManufacturer, QStringLiteral("Fake Soft"));
        EXPECT_TRUE(Mapped("libkavra_online_transport")) << "fetched through the loaded library";
        EXPECT_TRUE(Mapped("libcurl"));
    }
}
