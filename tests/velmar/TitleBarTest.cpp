#include "Grab.h"

#include <velmar/CaptionText.h>
#include <velmar/CommandButtonEX.h>
#include <velmar/PowerLabel.h>
#include <velmar/TitleBar.h>
#include <velmar/frmPopUp.h>

#include <QCursor>
#include <QListWidget>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

using namespace velmar;
using velmar::test::At;
using velmar::test::Grab;

namespace {

// Geometry below assumes 96 dots per inch: 15 twips to the pixel.
struct Bar
{
    QWidget host;
    TitleBar* bar = new TitleBar(&host);

    Bar()
    {
        host.resize(400, 100);
        bar->setGeometry(20, 20, 300, 24);
        bar->setBackColor(QColor(0, 0, 128));
        bar->setForeColor(QColor(255, 255, 255));
        bar->setCaption(QStringLiteral("Emulators"));
    }

    CommandButtonEX* Button() const { return bar->findChild<CommandButtonEX*>(QStringLiteral("cmdDropDown")); }
    PowerLabel* Info() const { return bar->findChild<PowerLabel*>(QStringLiteral("pwlInfo")); }
    PowerLabel* CaptionLabel() const { return bar->findChild<PowerLabel*>(QStringLiteral("pwlCaption")); }
    frmPopUp* PopUp() const { return bar->findChild<frmPopUp*>(QStringLiteral("frmPopUp")); }
    int CaptionWidth() const { return TextExtent(*bar, bar->caption(), bar->font()).width(); }

    void Show()
    {
        host.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    }
    void ClickButton()
    {
        QCursor::setPos(Button()->mapToGlobal(QPoint(5, 5)));
        QTest::mouseClick(Button(), Qt::LeftButton, {}, QPoint(5, 5));
    }
    void ChooseEntry(int row)
    {
        QListWidget* list = PopUp()->lstOptions();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
    }
};

} // namespace

TEST(TitleBar, LaysOutButtonAndInfoText)
{
    Bar b;
    ASSERT_EQ(b.bar->logicalDpiX(), 96);
    b.Show();
    const int buttonWidth = b.CaptionWidth() + 24;
    EXPECT_EQ(b.Button()->geometry(), QRect(1, 1, buttonWidth, 22));
    EXPECT_EQ(b.Info()->geometry(), QRect(buttonWidth + 1, 1, 300 - buttonWidth - 1 - 8, 22));

    const QRect infoBefore = b.Info()->geometry();
    b.bar->setCaption(QStringLiteral("A caption far too wide for a bar of three hundred pixels"));
    EXPECT_EQ(b.Button()->geometry(), QRect(1, 1, 298, 22));
    EXPECT_EQ(b.Info()->geometry(), infoBefore) << "a negative width leaves the info text where it was";
}

// However the bar is changed or resized, the button fits the caption as it
// is now, in the font as it is now.
TEST(TitleBar, TheButtonFitsTheCaptionThroughChangesAndResizes)
{
    Bar b;
    b.Show();
    QFont larger = b.bar->font();
    larger.setPointSizeF(larger.pointSizeF() * 1.5);
    const struct {
        const char* what;
        std::function<void(TitleBar&)> change;
    } steps[] = {
        {"wider", [](TitleBar& bar) { bar.resize(360, 24); }},
        {"a larger font", [&larger](TitleBar& bar) { bar.setFont(larger); }},
        {"narrower", [](TitleBar& bar) { bar.resize(320, 24); }},
        {"another caption", [](TitleBar& bar) { bar.setCaption(QStringLiteral("Games")); }},
        {"taller", [](TitleBar& bar) { bar.resize(320, 30); }},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        step.change(*b.bar);
        const int buttonWidth = b.CaptionWidth() + 24;
        const int pieceHeight = b.bar->height() - 2;
        EXPECT_EQ(b.Button()->geometry(), QRect(1, 1, buttonWidth, pieceHeight));
        EXPECT_EQ(b.Info()->geometry(), QRect(buttonWidth + 1, 1, b.bar->width() - buttonWidth - 1 - 8, pieceHeight));
    }
}

TEST(TitleBar, DrawsItsBorderAndTheWhiteArrowAtTheButtonsRightEnd)
{
    Bar b;
    b.bar->setBorderColor(QColor(255, 0, 0));
    b.Show();
    const QImage image = Grab(*b.bar);
    EXPECT_EQ(At(image, 0, 0), QColor(255, 0, 0));
    EXPECT_EQ(At(image, 299, 23), QColor(255, 0, 0));
    const int arrowLeft = 1 + b.Button()->width() - 7 - 3;
    const int arrowTop = 1 + (22 - 4) / 2;
    for (int row = 0; row < 4; ++row)
        for (int x = 0; x < 7; ++x) {
            const bool white = x >= row && x < 7 - row;
            EXPECT_EQ(At(image, arrowLeft + x, arrowTop + row), white ? QColor(Qt::white) : QColor(0, 0, 128))
                << x << "," << row;
        }
}

TEST(TitleBar, ChoosingFromTheListRaisesClickAndLinksTheCaption)
{
    Bar b;
    b.Show();
    QSignalSpy clicks(b.bar, &TitleBar::Click);
    b.ClickButton();
    EXPECT_FALSE(b.PopUp()->isVisible()) << "an empty list does not open";

    b.bar->AddItem(QStringLiteral("All games"));
    b.bar->AddItem(QStringLiteral("Favourites"));
    b.ClickButton();
    ASSERT_TRUE(b.PopUp()->isVisible());
    EXPECT_EQ(b.PopUp()->pos(), b.Button()->mapToGlobal(QPoint(0, b.Button()->height())));
    b.ChooseEntry(1);
    EXPECT_FALSE(b.PopUp()->isVisible());
    EXPECT_EQ(clicks.count(), 1);
    EXPECT_EQ(b.bar->listIndex(), 1);
    EXPECT_EQ(b.bar->caption(), QStringLiteral("Emulators")) << "not linked";

    b.bar->setLinkCaptionToList(true);
    b.ClickButton();
    b.ChooseEntry(0);
    EXPECT_EQ(clicks.count(), 2);
    EXPECT_EQ(b.bar->caption(), QStringLiteral("All games"));
    EXPECT_EQ(b.Button()->caption(), QStringLiteral("All games"));
    EXPECT_EQ(b.Button()->width(), b.CaptionWidth() + 24);
}

TEST(TitleBar, PopUpClosesWithoutAChoice)
{
    Bar b;
    b.Show();
    b.bar->AddItem(QStringLiteral("One"));
    QSignalSpy clicks(b.bar, &TitleBar::Click);
    b.ClickButton();
    ASSERT_TRUE(b.PopUp()->isVisible());
    QTest::keyClick(b.PopUp(), Qt::Key_Escape);
    EXPECT_FALSE(b.PopUp()->isVisible());
    b.ClickButton();
    QListWidget* list = b.PopUp()->lstOptions();
    QTest::mouseClick(list->viewport(), Qt::RightButton, {}, list->visualItemRect(list->item(0)).center());
    EXPECT_FALSE(b.PopUp()->isVisible());
    EXPECT_EQ(clicks.count(), 0);
}

TEST(TitleBar, ButtonClickStyleReportsTheButtonsLowerLeftInTwips)
{
    Bar b;
    b.bar->setTitleBarStyle(TitleBar::tbsRaiseButtonClick);
    b.bar->AddItem(QStringLiteral("One"));
    b.Show();
    QSignalSpy clicks(b.bar, &TitleBar::ButtonClick);
    b.ClickButton();
    ASSERT_EQ(clicks.count(), 1);
    const QPoint corner = b.Button()->mapToGlobal(QPoint(0, 0));
    EXPECT_FLOAT_EQ(clicks.at(0).at(0).toFloat(), corner.x() * 15.0f);
    EXPECT_FLOAT_EQ(clicks.at(0).at(1).toFloat(), (corner.y() + 22) * 15.0f);
    EXPECT_FALSE(b.PopUp()->isVisible());
}

TEST(TitleBar, TextOnlyStyleShowsTheCaptionAsALabel)
{
    Bar b;
    b.bar->setTitleBarStyle(TitleBar::tbsTextOnly);
    b.Show();
    EXPECT_FALSE(b.Button()->isVisible());
    ASSERT_TRUE(b.CaptionLabel()->isVisible());
    EXPECT_EQ(b.CaptionLabel()->caption(), QStringLiteral("Emulators"));
    EXPECT_EQ(b.CaptionLabel()->x(), 1 + 8);
    b.bar->setTitleBarStyle(TitleBar::tbsShowList);
    EXPECT_TRUE(b.Button()->isVisible());
    EXPECT_FALSE(b.CaptionLabel()->isVisible());
}

TEST(TitleBar, InfoTextFontStopsAtTenPoints)
{
    Bar b;
    b.bar->setInfoCaption(QStringLiteral("12 games"));
    QFont large(QStringLiteral("Sans Serif"), 16);
    b.bar->setFont(large);
    EXPECT_EQ(b.Info()->font().pointSizeF(), 10.0);
    EXPECT_EQ(b.Info()->font().family(), large.family());
    EXPECT_EQ(b.Button()->font(), large);
    QFont small(QStringLiteral("Sans Serif"), 8);
    b.bar->setFont(small);
    EXPECT_EQ(b.Info()->font().pointSizeF(), 8.0);
}

TEST(TitleBar, DropDownSizeFollowsTheLongestTextAndMaxDropDown)
{
    Bar b;
    b.bar->setMaxDropDown(2);
    const QString longText = QStringLiteral("The longest entry");
    const int longWidth = TextExtent(*b.bar, longText, b.bar->font()).width();
    b.bar->AddItem(longText);
    EXPECT_EQ(b.PopUp()->width(), longWidth + 16);
    b.bar->AddItem(QStringLiteral("Short"));
    EXPECT_EQ(b.PopUp()->width(), longWidth + 16);
    b.bar->AddItem(QStringLiteral("Third"));
    EXPECT_EQ(b.PopUp()->width(), longWidth + 16 + 8) << "beyond MaxDropDown the width grows";
    EXPECT_EQ(b.bar->newIndex(), 2);
    b.bar->Clear();
    EXPECT_EQ(b.bar->listCount(), 0);
    b.bar->AddItem(QStringLiteral("Short"));
    EXPECT_EQ(b.PopUp()->width(), longWidth + 24) << "the longest text is kept after Clear";
}

TEST(TitleBar, ListIndexWriteChoosesOnceAndListAccessors)
{
    Bar b;
    b.bar->setLinkCaptionToList(true);
    for (const char* text : {"Alpha", "Beta", "Gamma"})
        b.bar->AddItem(QString::fromLatin1(text), 0);
    EXPECT_EQ(b.bar->List(2), QStringLiteral("Gamma")) << "the index argument is not used";
    b.bar->setItemData(1, QVariant(QStringLiteral("42")));
    EXPECT_EQ(b.bar->ItemData(1), 42);
    EXPECT_EQ(b.bar->listIndex(), -1);
    QSignalSpy clicks(b.bar, &TitleBar::Click);
    b.bar->setListIndex(1);
    EXPECT_EQ(clicks.count(), 1);
    EXPECT_EQ(b.bar->listIndex(), 1);
    EXPECT_EQ(b.bar->caption(), QStringLiteral("Beta"));
    b.bar->RemoveItem(0);
    EXPECT_EQ(b.bar->listCount(), 2);
    EXPECT_EQ(b.bar->List(0), QStringLiteral("Beta"));
    EXPECT_EQ(b.bar->newIndex(), -1);
}

TEST(TitleBar, PropertyBagWritesEveryKeyAndReadsDefaults)
{
    Bar b;
    b.bar->setInfoCaption(QStringLiteral("info"));
    b.bar->setBorderColor(QColor(1, 2, 3));
    b.bar->setMaxDropDown(9);
    b.bar->setLinkCaptionToList(true);
    b.bar->setTitleBarStyle(TitleBar::tbsTextOnly);
    b.bar->setFont(QFont(QStringLiteral("Serif"), 12));
    PropertyBag bag;
    b.bar->WriteProperties(bag);
    EXPECT_EQ(bag.Contents().keys(),
              (QStringList{QStringLiteral("BackColor"), QStringLiteral("BorderColor"), QStringLiteral("Caption"),
                           QStringLiteral("Font"), QStringLiteral("ForeColor"), QStringLiteral("InfoCaption"),
                           QStringLiteral("LinkCaptionToList"), QStringLiteral("MaxDropDown"),
                           QStringLiteral("TitleBarStyle")}));

    TitleBar copy;
    copy.ReadProperties(bag);
    for (const char* name : {"Caption", "InfoCaption", "BackColor", "ForeColor", "Font", "BorderColor", "MaxDropDown",
                             "LinkCaptionToList", "TitleBarStyle"})
        EXPECT_EQ(copy.property(name), b.bar->property(name)) << name;

    PropertyBag damaged(QVariantMap{{QStringLiteral("MaxDropDown"), QStringLiteral("many")}});
    TitleBar defaults;
    defaults.setMaxDropDown(7);
    defaults.setCaption(QStringLiteral("old"));
    defaults.ReadProperties(damaged);
    EXPECT_EQ(defaults.maxDropDown(), 7) << "a failing read is skipped";
    EXPECT_EQ(defaults.caption(), QString());
    EXPECT_EQ(defaults.backColor(), defaults.palette().color(QPalette::Base).toRgb());
    EXPECT_EQ(defaults.borderColor(), defaults.palette().color(QPalette::Button).toRgb());
    EXPECT_EQ(defaults.titleBarStyle(), TitleBar::tbsShowList);
    EXPECT_FALSE(defaults.linkCaptionToList());

    TitleBar placed;
    placed.InitNewControl();
    EXPECT_EQ(placed.maxDropDown(), 0);
}
