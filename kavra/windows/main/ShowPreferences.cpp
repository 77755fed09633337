#include "windows/main/ShowPreferences.h"

#include "app/AppContext.h"
#include "windows/main/EmulatorsPane.h"
#include "windows/main/MediaPane.h"
#include "windows/main/ToolWindows.h"
#include "windows/main/frmMain.h"
#include "windows/preferences/frmPreferences.h"
#include "windows/preferences/frmStandingData.h"
#include "windows/shared/WindowStart.h"

namespace kavra {

namespace {
constexpr int AllEmulatorsText = 84;
} // namespace

void ShowPreferences(frmMain& main)
{
    AppContext& context = main.Context();
    const QString font = context.settings.gstrFont;
    bool languageChanged = false;
    {
        frmPreferences preferences(context, &main, &main.Tools().Accounts());
        preferences.exec();
        languageChanged = preferences.LanguageChanged();
    }
    if (languageChanged)
        main.ApplyLanguage();
    const Settings& settings = context.settings;
    main.Media().ApplySettings();
    main.Media().SetScaleMode(int(settings.glngPreviewMode));
    main.Media().SetToggling(settings.gbooTogglePreviews);
    main.SetEmulatorListType(settings.gbytEmulatorListType);
    main.SetGameListMode(settings.glngGameListMode);
    // Groups may have been renamed, added or deleted (memberships moved at once).
    main.Emulators().FillGroups(context.localiser.RuntimeTextItem(AllEmulatorsText), context.catalogue.gstrGroups);
    main.ChooseGroup(settings.gintCurrentGroup);
    if (settings.gstrFont != font)
        WindowStart::ApplyInterfaceFont(&main, settings.gstrFont);
    main.ProcessGameSelection();
}

void ShowStandingData(frmMain& main)
{
    {
        frmStandingData editor(main.Context(), &main);
        editor.exec();
    }
    main.ProcessGameSelection();
}

} // namespace kavra
