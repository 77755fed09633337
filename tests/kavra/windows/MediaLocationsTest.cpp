// The media location manager and its dialog, and the small helpers the
// editing windows share: file-dialog filters and number boxes.
#include "MainWindowFixture.h"
#include "ModalWindows.h"

#include "windows/shared/FileDialogs.h"
#include "windows/shared/NumericTextBox.h"
#include "windows/shared/ctlMediaLocationManager.h"
#include "windows/shared/frmMediaLocations.h"
#include "WindowChild.h"

#include <velmar/CommandButtonEX.h>
#include <velmar/PowerLabel.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

namespace kavra::test {
namespace {

using MediaLocationsTest = MainWindowFixture;

MediaSearchPath Location(const char* name, const char* path, qint32 kind = mediatypePicture)
{
    return MediaSearchPath{QString::fromLatin1(name), QString::fromLatin1(name).left(4), QString::fromLatin1(path), kind,
                           false};
}

QStringList Lines(const QListWidget* list)
{
    QStringList lines;
    for (int row = 0; row < list->count(); ++row)
        lines << list->item(row)->text();
    return lines;
}

// Each step below runs on the one manager, so the list contents, the selection and the spy count
// carry over from one block to the next.
TEST_F(MediaLocationsTest, LocationsAreAddedEditedInPlaceMovedAndDeleted)
{
    ctlMediaLocationManager manager(*context);
    // With folder searching on, the edit dialog hides the background-play box, as checked in the
    // first dialog below.
    manager.setSearchForFolder(true);
    manager.setMediaLocations({Location("Flyers", "/media/flyers"), Location("Cabinets", "/media/cabinets")});
    manager.show();
    // The spy is made after setMediaLocations, so the first fill is not counted. The final count
    // of four covers the edit, the cancelled add, the audio add, the move and the delete.
    QSignalSpy changed(&manager, &ctlMediaLocationManager::MediaLocationsChanged);
    EXPECT_EQ(Lines(Child<QListWidget>(manager, "lstMediaSearchPaths")),
              (QStringList{"Flyers [/media/flyers]", "Cabinets [/media/cabinets]"}));
    // No row is current yet, so edit, delete and up all start disabled.
    EXPECT_FALSE(Child<QPushButton>(manager, "cmdMediaPathEdit")->isEnabled());
    EXPECT_FALSE(Child<QPushButton>(manager, "cmdMediaPathDelete")->isEnabled());
    EXPECT_FALSE(Child<velmar::CommandButtonEX>(manager, "cmdUp")->isEnabled());

    // Row 0 is the top row, so up stays disabled while down is enabled.
    Child<QListWidget>(manager, "lstMediaSearchPaths")->setCurrentRow(0);
    EXPECT_TRUE(Child<QPushButton>(manager, "cmdMediaPathEdit")->isEnabled());
    EXPECT_FALSE(Child<velmar::CommandButtonEX>(manager, "cmdUp")->isEnabled());
    EXPECT_TRUE(Child<velmar::CommandButtonEX>(manager, "cmdDown")->isEnabled());
    // The edit dialog is run with exec(), and the click below does not return until it closes. The
    // handler must therefore be queued before the click.
    WhenShown<frmMediaLocations>([](frmMediaLocations* dialog) {
        EXPECT_EQ(Child<QLineEdit>(dialog, "txtSearchDirectory")->text(), QStringLiteral("/media/flyers"));
        EXPECT_FALSE(Child<QCheckBox>(dialog, "chkBackgroundPlay")->isVisible()) << "folders are searched";
        Child<QLineEdit>(dialog, "txtMediaName")->setText(QStringLiteral("Flyer scans"));
        Child<QPushButton>(dialog, "cmdOkay")->click();
    });
    Child<QPushButton>(manager, "cmdMediaPathEdit")->click();
    // The edited entry is still first, so an edit replaces the entry at its own row rather than
    // appending a new one.
    EXPECT_EQ(manager.MediaLocations().first().strLongName, QStringLiteral("Flyer scans")) << "it keeps its place";

    // Cancel throws away the typed name. The size of three checked after the next add shows that
    // this add contributed nothing.
    WhenShown<frmMediaLocations>([](frmMediaLocations* dialog) {
        Child<QLineEdit>(dialog, "txtMediaName")->setText(QStringLiteral("Never added"));
        Child<QPushButton>(dialog, "cmdCancel")->click();
    });
    Child<QPushButton>(manager, "cmdMediaPathAdd")->click();
    WhenShown<frmMediaLocations>([](frmMediaLocations* dialog) {
        // Combo items carry the media kind as item data, so the enum is cast to int and looked up
        // with findData.
        Child<QComboBox>(dialog, "cboMediaType")
            ->setCurrentIndex(Child<QComboBox>(dialog, "cboMediaType")->findData(int(mediatypeAudio)));
        Child<QLineEdit>(dialog, "txtMediaName")->setText(QStringLiteral("Music"));
        Child<QLineEdit>(dialog, "txtSearchDirectory")->setText(QStringLiteral("/media/music"));
        Child<QPushButton>(dialog, "cmdOkay")->click();
    });
    Child<QPushButton>(manager, "cmdMediaPathAdd")->click();
    ASSERT_EQ(manager.MediaLocations().size(), 3);
    EXPECT_EQ(manager.MediaLocations().last().mtpMediaType, mediatypeAudio);

    // Row 2 is the new Music entry. Moving it up swaps it with Cabinets, and the selection follows
    // it to row 1.
    Child<QListWidget>(manager, "lstMediaSearchPaths")->setCurrentRow(2);
    // The velmar button is driven by emitting its Click signal directly, not by calling click().
    Q_EMIT Child<velmar::CommandButtonEX>(manager, "cmdUp")->Click();
    EXPECT_EQ(Lines(Child<QListWidget>(manager, "lstMediaSearchPaths")),
              (QStringList{"Flyer scans [/media/flyers]", "Music [/media/music]", "Cabinets [/media/cabinets]"}));
    EXPECT_EQ(Child<QListWidget>(manager, "lstMediaSearchPaths")->currentRow(), 1);
    // This deletes the current row, Music. Afterwards no row is current, so delete turns disabled
    // again.
    Child<QPushButton>(manager, "cmdMediaPathDelete")->click();
    EXPECT_EQ(Lines(Child<QListWidget>(manager, "lstMediaSearchPaths")),
              (QStringList{"Flyer scans [/media/flyers]", "Cabinets [/media/cabinets]"}));
    EXPECT_FALSE(Child<QPushButton>(manager, "cmdMediaPathDelete")->isEnabled());
    EXPECT_EQ(changed.count(), 4);

    // Disabling the manager reaches its child buttons and its velmar label as well.
    manager.setEnabled(false);
    EXPECT_FALSE(Child<QPushButton>(manager, "cmdMediaPathAdd")->isEnabled());
    EXPECT_FALSE(Child<velmar::PowerLabel>(manager, "pwlSearchLocations")->isEnabled());
}

TEST_F(MediaLocationsTest, TheDialogNeedsOneTextAndPlaysOnlyAudioInTheBackground)
{
    frmMediaLocations dialog(*context);
    // With file searching, the background-play box is visible and the directory label takes
    // runtime text 247.
    dialog.setSearchForFolder(false);
    dialog.show();
    EXPECT_TRUE(Child<QCheckBox>(dialog, "chkBackgroundPlay")->isVisible());
    EXPECT_EQ(dialog.findChild<QLabel*>(QStringLiteral("lblSearchDirectory"))->text(),
              context->localiser.RuntimeTextItem(247));
    // Kinds sorted by name, the first one chosen.
    EXPECT_EQ(Child<QComboBox>(dialog, "cboMediaType")->count(), 5);
    EXPECT_EQ(Child<QComboBox>(dialog, "cboMediaType")->currentIndex(), 0);
    // Each neighbouring pair must compare strictly less, so the five kinds are sorted and no name
    // appears twice.
    for (int i = 1; i < Child<QComboBox>(dialog, "cboMediaType")->count(); ++i)
        EXPECT_LT(Child<QComboBox>(dialog, "cboMediaType")->itemText(i - 1),
                  Child<QComboBox>(dialog, "cboMediaType")->itemText(i));
    // The background-play box is enabled for audio only and disabled for each of the other four
    // kinds.
    for (qint32 kind : {mediatypePicture, mediatypeVideo, mediatypeAudio, mediatypeText, mediatypeHTML}) {
        Child<QComboBox>(dialog, "cboMediaType")
            ->setCurrentIndex(Child<QComboBox>(dialog, "cboMediaType")->findData(kind));
        EXPECT_EQ(Child<QCheckBox>(dialog, "chkBackgroundPlay")->isEnabled(), kind == mediatypeAudio) << kind;
    }
    // Okay stays disabled while all three boxes are empty. In the loop, filling any one of them on
    // its own enables Okay, and clearing it disables Okay again.
    EXPECT_FALSE(Child<QPushButton>(dialog, "cmdOkay")->isEnabled());
    for (const char* name : {"txtMediaName", "txtShortName", "txtSearchDirectory"}) {
        QLineEdit* box = Child<QLineEdit>(dialog, name);
        box->setText(QStringLiteral("x"));
        EXPECT_TRUE(Child<QPushButton>(dialog, "cmdOkay")->isEnabled()) << box->objectName().toStdString();
        box->clear();
        EXPECT_FALSE(Child<QPushButton>(dialog, "cmdOkay")->isEnabled());
    }
    // The final flag is true here, unlike the Location helper. The round trip therefore proves
    // that every field, the background flag included, survives set and get.
    const MediaSearchPath written{QStringLiteral("Theme tune"), QStringLiteral("Tune"), QStringLiteral("/m/a.ogg"),
                                  mediatypeAudio, true};
    dialog.setMediaLocation(written);
    EXPECT_EQ(dialog.MediaLocation(), written);
}

// Each "description|patterns" pair becomes one filter, and pairs are joined with ";;". Semicolons
// become spaces, and each extension gains its upper-case twin unless that twin is already listed,
// as with *.CFG. The pattern *.* becomes *. A description without brackets gets the patterns
// appended. A pair with an empty pattern, or an empty input, yields an empty filter.
TEST(FileDialogs, ClassicFiltersBecomeQtFilters)
{
    const struct {
        const char* classic;
        const char* qt;
    } cases[] = {
        {"Pictures (*.bmp;*.jpg)|*.bmp;*.jpg", "Pictures (*.bmp *.BMP *.jpg *.JPG)"},
        {"Programs (*.exe)|*.exe|All files (*.*)|*.*", "Programs (*.exe *.EXE);;All files (*)"},
        {"Icons|*.ico", "Icons (*.ico *.ICO)"},
        {"Configuration files (*.ini;*.cfg)|*.ini;*.CFG;*.cfg", "Configuration files (*.ini *.INI *.CFG *.cfg)"},
        {"Text files|*.txt|HTML pages (*.htm)|*.htm;*.html", "Text files (*.txt *.TXT);;HTML pages (*.htm *.HTM *.html *.HTML)"},
        {"Broken|", ""},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FileDialogs::QtFilter(QString::fromLatin1(c.classic)), QString::fromLatin1(c.qt)) << c.classic;
}

TEST(NumericTextBox, LettersGoAsTheyAreTypedAndTheCaretStays)
{
    QLineEdit box;
    bool point = true;
    // The lambda reads point by reference at every key press, so clearing point later changes the
    // rule without attaching again.
    NumericTextBox::Attach(&box, [&point] { return point; });
    box.show();
    // The letter x and the second point are refused as they are typed, leaving "12.5".
    QTest::keyClicks(&box, QStringLiteral("12x.5."));
    EXPECT_EQ(box.text(), QStringLiteral("12.5"));
    box.setCursorPosition(1);
    // A refused key inside the text leaves both the text and the caret where they were.
    QTest::keyClick(&box, Qt::Key_A);
    EXPECT_EQ(box.text(), QStringLiteral("12.5"));
    EXPECT_EQ(box.cursorPosition(), 1);
    point = false;
    box.clear();
    QTest::keyClicks(&box, QStringLiteral("3.14"));
    // With the point now disallowed, the dot in "3.14" is dropped and the digits are kept.
    EXPECT_EQ(box.text(), QStringLiteral("314"));
}

} // namespace
} // namespace kavra::test
