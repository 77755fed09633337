#include "MainWindowFixture.h"

#include "support/LoadedLibrary.h"

#include <pictavo/MediaPlayerPane.h>

#include <memory>

using namespace kavra;
using namespace kavra::test;

namespace {

// The desk as the program wires it: this test links no player, which comes
// with the library pictavo loads from its own folder.
class MediaPlayerLibraryTest : public MainWindowFixture {};

} // namespace

TEST_F(MediaPlayerLibraryTest, TheDeskStartsWithoutQtMultimediaAndLoadsThePlayerWhenOneIsMade)
{
    ASSERT_TRUE(window->isVisible());
    EXPECT_FALSE(Mapped("libQt6Multimedia")) << "the desk starts without Qt Multimedia";
    EXPECT_FALSE(Mapped("libpulse"));

    std::unique_ptr<pictavo::MediaPlayerPane> player(pictavo::MediaPlayerPane::create(nullptr));
    EXPECT_TRUE(Mapped("libpictavo_player")) << "looked for beside libpictavo and loaded";
    EXPECT_TRUE(Mapped("libQt6Multimedia"));
}
