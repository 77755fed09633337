// The media location manager and its dialog, and the small helpers the
// editing windows share: file-dialog filters and number boxes.
#include "MainWindowFixture.h"
#include "ModalWindows.h"

#include "windows/shared/FileDialogs.h"
#include "windows/shared/NumericTextBox.h"
#include "windows/shared/ctlMediaLocationManager.h"
#include "windows/shared/frmMediaLocations.h"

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

TEST_F(MediaLocationsTest, LocationsAreAddedEditedInPlaceMovedAndDeleted)
{
    ctlMediaLocationManager manager(*context);
    manager.setSearchForFolder(true);
    manager.setMediaLocations({Location("Flyers", "/media/flyers"), Location("Cabinets", "/media/cabinets")});
    manager.show();
    QSignalSpy changed(&manager, &ctlMediaLocationManager::MediaLocationsChanged);
    EXPECT_EQ(Lines(manager.lstMediaSearchPaths),
              (QStringList{"Flyers [/media/flyers]", "Cabinets [/media/cabinets]"}));
    EXPECT_FALSE(manager.cmdMediaPathEdit->isEnabled());
    EXPECT_FALSE(manager.cmdMediaPathDelete->isEnabled());
    EXPECT_FALSE(manager.cmdUp->isEnabled());

    manager.lstMediaSearchPaths->setCurrentRow(0);
    EXPECT_TRUE(manager.cmdMediaPathEdit->isEnabled());
    EXPECT_FALSE(manager.cmdUp->isEnabled());
    EXPECT_TRUE(manager.cmdDown->isEnabled());
    WhenShown<frmMediaLocations>([](frmMediaLocations* dialog) {
        EXPECT_EQ(dialog->txtSearchDirectory->text(), QStringLiteral("/media/flyers"));
        EXPECT_FALSE(dialog->chkBackgroundPlay->isVisible()) << "folders are searched";
        dialog->txtMediaName->setText(QStringLiteral("Flyer scans"));
        dialog->cmdOkay->click();
    });
    manager.cmdMediaPathEdit->click();
    EXPECT_EQ(manager.MediaLocations().first().strLongName, QStringLiteral("Flyer scans")) << "it keeps its place";

    WhenShown<frmMediaLocations>([](frmMediaLocations* dialog) {
        dialog->txtMediaName->setText(QStringLiteral("Never added"));
        dialog->cmdCancel->click();
    });
    manager.cmdMediaPathAdd->click();
    WhenShown<frmMediaLocations>([](frmMediaLocations* dialog) {
        dialog->cboMediaType->setCurrentIndex(dialog->cboMediaType->findData(int(mediatypeAudio)));
        dialog->txtMediaName->setText(QStringLiteral("Music"));
        dialog->txtSearchDirectory->setText(QStringLiteral("/media/music"));
        dialog->cmdOkay->click();
    });
    manager.cmdMediaPathAdd->click();
    ASSERT_EQ(manager.MediaLocations().size(), 3);
    EXPECT_EQ(manager.MediaLocations().last().mtpMediaType, mediatypeAudio);

    manager.lstMediaSearchPaths->setCurrentRow(2);
    Q_EMIT manager.cmdUp->Click();
    EXPECT_EQ(Lines(manager.lstMediaSearchPaths),
              (QStringList{"Flyer scans [/media/flyers]", "Music [/media/music]", "Cabinets [/media/cabinets]"}));
    EXPECT_EQ(manager.lstMediaSearchPaths->currentRow(), 1);
    manager.cmdMediaPathDelete->click();
    EXPECT_EQ(Lines(manager.lstMediaSearchPaths),
              (QStringList{"Flyer scans [/media/flyers]", "Cabinets [/media/cabinets]"}));
    EXPECT_FALSE(manager.cmdMediaPathDelete->isEnabled());
    EXPECT_EQ(changed.count(), 4);

    manager.setEnabled(false);
    EXPECT_FALSE(manager.cmdMediaPathAdd->isEnabled());
    EXPECT_FALSE(manager.pwlSearchLocations->isEnabled());
}

TEST_F(MediaLocationsTest, TheDialogNeedsOneTextAndPlaysOnlyAudioInTheBackground)
{
    frmMediaLocations dialog(*context);
    dialog.setSearchForFolder(false);
    dialog.show();
    EXPECT_TRUE(dialog.chkBackgroundPlay->isVisible());
    EXPECT_EQ(dialog.findChild<QLabel*>(QStringLiteral("lblSearchDirectory"))->text(),
              context->localiser.RuntimeTextItem(247));
    // Kinds sorted by name, the first one chosen.
    EXPECT_EQ(dialog.cboMediaType->count(), 5);
    EXPECT_EQ(dialog.cboMediaType->currentIndex(), 0);
    for (int i = 1; i < dialog.cboMediaType->count(); ++i)
        EXPECT_LT(dialog.cboMediaType->itemText(i - 1), dialog.cboMediaType->itemText(i));
    for (qint32 kind : {mediatypePicture, mediatypeVideo, mediatypeAudio, mediatypeText, mediatypeHTML}) {
        dialog.cboMediaType->setCurrentIndex(dialog.cboMediaType->findData(kind));
        EXPECT_EQ(dialog.chkBackgroundPlay->isEnabled(), kind == mediatypeAudio) << kind;
    }
    EXPECT_FALSE(dialog.cmdOkay->isEnabled());
    for (QLineEdit* box : {dialog.txtMediaName, dialog.txtShortName, dialog.txtSearchDirectory}) {
        box->setText(QStringLiteral("x"));
        EXPECT_TRUE(dialog.cmdOkay->isEnabled()) << box->objectName().toStdString();
        box->clear();
        EXPECT_FALSE(dialog.cmdOkay->isEnabled());
    }
    const MediaSearchPath written{QStringLiteral("Theme tune"), QStringLiteral("Tune"), QStringLiteral("/m/a.ogg"),
                                  mediatypeAudio, true};
    dialog.setMediaLocation(written);
    EXPECT_EQ(dialog.MediaLocation(), written);
}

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
    NumericTextBox::Attach(&box, [&point] { return point; });
    box.show();
    QTest::keyClicks(&box, QStringLiteral("12x.5."));
    EXPECT_EQ(box.text(), QStringLiteral("12.5"));
    box.setCursorPosition(1);
    QTest::keyClick(&box, Qt::Key_A);
    EXPECT_EQ(box.text(), QStringLiteral("12.5"));
    EXPECT_EQ(box.cursorPosition(), 1);
    point = false;
    box.clear();
    QTest::keyClicks(&box, QStringLiteral("3.14"));
    EXPECT_EQ(box.text(), QStringLiteral("314"));
}

} // namespace
} // namespace kavra::test
