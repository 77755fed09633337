#include "OnlineFixture.h"

#include "support/LoadedLibrary.h"

using namespace kavra;
using namespace kavra::test;

namespace {

// A scrape as Kavra runs it: this test does not link the transport, which
// comes with the library loaded from the program's folder at the first fetch.
class OnlineLibraryTest : public OnlineFixture {};

} // namespace

// The first fetch loads the transport's library from the program's folder
// and scrapes through it; without it, or with a file that is no such
// library, the run does not start, says why and asks no source.
TEST_F(OnlineLibraryTest, TheFirstFetchLoadsTheTransportOrTheRunSaysWhyNot)
{
    const QString file = QStringLiteral(KAVRA_HTTP_TRANSPORT_FILE);
    const int first = AddGame(QStringLiteral("Star Quest"));
    AddGame(QStringLiteral("Moon Base"));
    for (const LibraryCase& c : LibraryCases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir elsewhere;
        const QString program =
            ProgramFolderFor(c.library, elsewhere, QStringLiteral(KAVRA_PROGRAM_FOLDER), file);
        ASSERT_FALSE(program.isEmpty());
        context.programFolder = program;
        ASSERT_FALSE(Mapped("libcurl")) << "nothing of the transport before the first fetch";

        ScrapeRequest request = Request({QStringLiteral("thegamesdb")});
        request.media.clear();
        const RunRecord record = Scrape(request);

        if (c.library != Library::Built) {
            EXPECT_EQ(record.summary.end, ScrapeSummary::End::Failed);
            EXPECT_TRUE(record.summary.endReason.contains(ReasonPart(c.library, file)))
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
