// Every caption of the editing windows comes from the language files, and
// the texts they ask for by number are there.
#include "MainWindowFixture.h"

#include "emulators/AdvancedDraft.h"
#include "localisation/Message.h"
#include "windows/emulators/frmAdvancedParameter.h"
#include "windows/emulators/frmConfigurationEntries.h"
#include "windows/emulators/frmEmulators.h"
#include "windows/emulators/frmParameterEntry.h"
#include "windows/games/frmEmulationManager.h"
#include "windows/games/frmZIPElementSelector.h"
#include "windows/games/frmGlobalSettings.h"
#include "windows/scan/frmMultiAdd.h"
#include "windows/scan/frmSelectExtensions.h"
#include "windows/shared/frmSelectDirectory.h"
#include "windows/media/frmDisplayResults.h"
#include "windows/media/frmFindResourceFiles.h"
#include "online/CredentialStore.h"
#include "windows/online/frmFindOnline.h"
#include "windows/online/frmReviewMatches.h"
#include "windows/preferences/frmGroupSelector.h"
#include "windows/preferences/frmPreferences.h"
#include "windows/preferences/frmStandingData.h"
#include "windows/preferences/frmTSREdit.h"
#include "windows/shared/ctlMediaLocationManager.h"
#include "windows/shared/frmMediaLocations.h"
#include "windows/import/frmImportExportWizard.h"
#include "windows/import/frmImportGames.h"
#include "windows/wizards/frmTaskWizard.h"
#include "WindowChild.h"

#include <velmar/MultiItemEdit.h>

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QTabBar>
#include <QTabWidget>
#include <memory>

namespace kavra::test {
namespace {

using EditorWindowTextsTest = MainWindowFixture;

// Controls that share one name carry their place among them in a "controlIndex" property; a
// control without it is looked up as index 0, which is also the index used for a lone control.
int ControlIndexOf(const QObject* control)
{
    const QVariant index = control->property("controlIndex");
    return index.isValid() ? index.toInt() : 0;
}

// The parts of a window that show a caption, with the name of the text block
// they take it from: the window's own, or a control's that brings its texts.
QStringList MissingTexts(const clsLocaliser& texts, QWidget* form)
{
    // Each entry reads "owner.control.index", the key that has no text, so a failure names exactly
    // what to add to the language files.
    QStringList missing;
    // The window's own title is looked up under its object name with the "[CAPTION]" key at index
    // 0.
    if (!texts.FindControlText(form->objectName(), QStringLiteral("[CAPTION]"), 0))
        missing << form->objectName() + QStringLiteral(".[CAPTION]");
    // findChildren searches recursively, so controls nested in group boxes, tab pages and
    // composite controls are all checked.
    for (QObject* control : form->findChildren<QObject*>()) {
        const QString name = control->objectName();
        // An unnamed object cannot be matched to a text entry, and "qt_" names belong to Qt's own
        // internals.
        if (name.isEmpty() || name.startsWith(QLatin1String("qt_")))
            continue;
        // Parts of Qt's own controls (the tab bar's scroll buttons).
        if (qobject_cast<QTabBar*>(control->parent()))
            continue;
        // Controls that bring their own texts: the media location manager's
        // parts and the multi-item editor's own buttons.
        QString owner = form->objectName();
        // Walks from the control's parent up to the window, and each match overwrites the owner,
        // so the outermost match decides. For example, a part inside a multi-item editor inside
        // the media location manager is first cleared and then checked under
        // "ctlMediaLocationManager".
        for (QObject* up = control->parent(); up && up != form; up = up->parent()) {
            if (qobject_cast<velmar::MultiItemEdit*>(up))
                owner.clear();
            else if (up->objectName() == QLatin1String("ctlMediaLocationManager"))
                owner = up->objectName();
        }
        // An empty owner means the outermost match was a multi-item editor, whose own parts bring
        // their texts, so nothing is looked up.
        if (owner.isEmpty())
            continue;
        // A label filled at run time (a status, a picture) has no caption of its own.
        const auto* label = qobject_cast<QLabel*>(control);
        // Only controls that show a fixed text are checked: labels that already have text, every
        // button, titled group boxes, multi-item editors, and any object that declares a "Caption"
        // property.
        const bool captioned = (label && !label->text().isEmpty()) || qobject_cast<QAbstractButton*>(control)
            || (qobject_cast<QGroupBox*>(control) && !static_cast<QGroupBox*>(control)->title().isEmpty())
            || qobject_cast<velmar::MultiItemEdit*>(control) || control->metaObject()->indexOfProperty("Caption") >= 0;
        // Each tab page needs a text, so a tab widget is looked up once per page with the page
        // number as the index, whether or not it counts as captioned.
        if (auto* tabs = qobject_cast<QTabWidget*>(control)) {
            for (int tab = 0; tab < tabs->count(); ++tab) {
                if (!texts.FindControlText(owner, name, tab))
                    missing << owner + u'.' + name + u'.' + QString::number(tab);
            }
        } else if (captioned && !texts.FindControlText(owner, name, ControlIndexOf(control))) {
            // The same index used for the lookup goes into the key, so the report matches the
            // entry that was searched for.
            missing << owner + u'.' + name + u'.' + QString::number(ControlIndexOf(control));
        }
    }
    // An empty list means every caption in the window was found.
    return missing;
}

// Each window is built the way its callers build it and checked by itself, without being shown,
// because the texts are filled in when the window is constructed.
TEST_F(EditorWindowTextsTest, EveryCaptionComesFromTheLanguageFiles)
{
    AppContext& c = *context;
    SessionCredentials accounts;
    // The palette parameter is the sixth parameter of emulator 1 in the demo catalogue; the
    // advanced-parameter window needs a real parameter to start from.
    const ParameterRecord& palette = c.catalogue.emulator(EmulatorId(1)).Parameters[5];
    // The windows are held as factories, so each one is built only when its turn in the loop
    // comes, and one window's construction cannot affect another's check.
    const std::function<QWidget*()> windows[] = {
        [&] { return new frmEmulators(c); },
        [&] { return new frmParameterEntry(c, ParameterDraft::ForNew(1), QString(), QString(), QString()); },
        [&] { return new frmAdvancedParameter(c, AdvancedDraft(palette), palette.bytType, QString(), QString()); },
        [&] { return new frmConfigurationEntries(c, QString()); },
        [&] { return new frmPreferences(c); },
        [&] { return new frmTSREdit(c); },
        [&] { return new frmStandingData(c); },
        [&] { return new frmGroupSelector(c, {1}); },
        [&] { return new frmMediaLocations(c); },
        [&] { return new frmEmulationManager(c); },
        [&] { return new frmZIPElementSelector(c, {QStringLiteral("a.rom")}); },
        [&] { return new frmMultiAdd(c, 1, {}); },
        [&] { return new frmSelectDirectory(c); },
        [&] { return new frmSelectExtensions(c); },
        [&] { return new frmGlobalSettings(c, {}); },
        [&] { return new frmFindResourceFiles(c); },
        [&] { return new frmDisplayResults(c, {QStringLiteral("a line")}); },
        [&] { return new frmTaskWizard(window->Context(), window->Tools(), window.get()); },
        [&] { return new frmImportExportWizard(c); },
        [&] { return new frmImportGames(c); },
        [&] { return new frmFindOnline(c, accounts, -1); },
        [&] { return new frmReviewMatches(c, {}, {}); },
    };
    // Each window is destroyed at the end of its pass, before the next is built.
    for (const auto& open : windows) {
        std::unique_ptr<QWidget> form(open());
        // Comparing the joined list with "" makes a failure print every missing key at once, and
        // the window's name says which window they belong to.
        EXPECT_EQ(MissingTexts(c.localiser, form.get()).join(u' ').toStdString(), "") << form->objectName().toStdString();
    }
}

// These numbers are not checked by the caption test, because they are looked up only when the
// editor reports a bad emulator name.
TEST_F(EditorWindowTextsTest, TheTextsAskedForByNumberAreThere)
{
    const clsLocaliser& texts = context->localiser;
    for (const Message message : {Message::EmulatorNameEmpty, Message::EmulatorNameCharacter,
                                  Message::EmulatorNameTooLong, Message::EmulatorNameDuplicate}) {
        // A Message's value is its index in the localiser's message table.
        const int number = static_cast<int>(message);
        // ASSERT_LT stops the test before an out-of-range index could be used on the next line.
        ASSERT_LT(number, texts.Messages().size());
        EXPECT_FALSE(texts.Messages()[number].strText.isEmpty()) << number;
    }
    // The runtime texts 270 to 275 are looked up by number, so each one must have a non-empty
    // entry in the language file.
    for (int number = 270; number <= 275; ++number)
        EXPECT_FALSE(texts.RuntimeTextItem(number).isEmpty()) << number;
}

} // namespace
} // namespace kavra::test
