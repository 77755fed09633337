/*
 * Checks how AppContext derives its paths and resets its emulators. A trailing separator is
 * dropped from the application path before the settings file name is joined to it. ResetEmulators
 * leaves only the favourites entry, named from the loaded run-time texts and styled from the
 * settings.
 */
#include "platform/PosixPlatform.h"
#include "app/AppContext.h"
#include "support/ScriptedPrompter.h"

#include <gtest/gtest.h>

using namespace kavra;

TEST(AppContext, FilesSitDirectlyInTheApplicationFolder)
{
    test::ScriptedPrompter prompter;
    PosixPlatform platform;
    const struct {
        QString appPath, expectedAppPath, expectedSettings;
    } cases[] = {
        {"/opt/kavra/", "/opt/kavra", "/opt/kavra/Kavra.INI"},
        {"/opt/kavra", "/opt/kavra", "/opt/kavra/Kavra.INI"},
        {"/", "", "/Kavra.INI"}, // the root folder: one separator before the name
    };
    for (const auto& c : cases) {
        AppContext context(c.appPath, prompter, platform);
        EXPECT_EQ(context.gstrAppPath, c.expectedAppPath);
        EXPECT_EQ(context.SettingsFile(), c.expectedSettings);
    }
}

TEST(AppContext, ResetEmulatorsNamesTheFavouritesFromTheLanguageAndSettings)
{
    test::ScriptedPrompter prompter;
    PosixPlatform platform;
    AppContext context(KAVRA_DATA_DIR, prompter, platform);
    context.settings.gstrLanguage = "English";
    context.settings.gstrFavouritesIcon = "/icons/star.ico";
    context.settings.gdblFavouritesGroups = 2;
    // The run-time texts are loaded from the chosen language folder before the reset, since the
    // favourites' name and system are expected to come from them.
    context.localiser.SetLanguageFolder(context.LanguageFolder());
    ASSERT_TRUE(context.localiser.LoadPreceduralTextFromResource());

    context.ResetEmulators();
    const EmulatorRecord& favourites = context.catalogue.emulator(Catalogue::FavouritesEntry);
    EXPECT_EQ(favourites.strName, "Favourites");
    EXPECT_EQ(favourites.strSystem, "Favourite games");
    EXPECT_EQ(favourites.strIconFile, "/icons/star.ico");
    EXPECT_EQ(favourites.dblGroups, 2);
    EXPECT_TRUE(favourites.booFavouritesEmulator);
    // Apart from the favourites entry, the reset leaves the ordinary emulator list empty.
    EXPECT_TRUE(context.catalogue.emulators().isEmpty());
}
