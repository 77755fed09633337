/*
 * Tests SetFormText and SetControlText, which fill a form's controls from a control-text file that
 * SetUp writes to a temporary folder. Entries are matched by the form's object name, the control's
 * object name and the ControlIndexProperty index, with a control that has no index matching index
 * 0. C lines give captions and T lines give tooltips. The tests check which kinds of control take
 * which entries, that controls without entries keep their designed text, and how check boxes and
 * buttons are resized to a new caption.
 */
#include "localisation/clsLocaliser.h"
#include "localisation/widgets/FormText.h"
#include "support/ScriptedPrompter.h"
#include "support/TestFiles.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

using namespace kavra;

namespace {

template <typename T>
T* Add(QWidget* form, const char* name, int index = -1)
{
    // Parenting to the form makes the form own and delete the control; the index property is set
    // only for members of a control array.
    auto* control = new T(form);
    control->setObjectName(QLatin1String(name));
    if (index >= 0)
        control->setProperty(ControlIndexProperty, index);
    return control;
}

class FormText : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Each line is form.control.index.kind:text. The frmOther line belongs to another form and
        // must leave lblKeep alone.
        kavra::test::writeBytes(dir.filePath("Core.lrc"),
                                "frmTest.[CAPTION].0.C:Test window\r\n"
                                "frmTest.chkOption.0.C:Zero\r\n"
                                "frmTest.chkOption.1.T:Tip one\r\n"
                                "frmTest.chkOption.1.C:The first option of the array\r\n"
                                "frmTest.txtName.0.T:Type a name\r\n"
                                "frmTest.txtName.0.C:not for text boxes\r\n"
                                "frmTest.cmdOkay.0.C:&OK\r\n"
                                "frmTest.tabPages.1.T:Second tab tip\r\n"
                                "frmTest.tabPages.1.C:&Second\r\n"
                                "frmTest.mnuFile.0.T:menus take no tooltip\r\n"
                                "frmTest.mnuFile.0.C:&File\r\n"
                                "frmTest.mnuTools.0.C:&Tools\r\n"
                                "frmOther.lblKeep.0.C:Other window\r\n");
        ASSERT_TRUE(localiser.LoadControlText());
        form.setObjectName("frmTest");
        form.setWindowTitle("designed");
    }

    // Converts 255 units of 1/1440 inch to pixels at the form's DPI; at 96 DPI, 255 * 96 / 1440
    // gives 17.
    int FittingHeight() const { return qRound(255 * form.logicalDpiY() / 1440.0); }
    // At 96 DPI, 350 * 96 / 1440 = 23.33, rounded to 23.
    int CheckBoxExtra() const { return qRound(350 * form.logicalDpiX() / 1440.0); }
    int TextWidth(const QString& text) const { return QFontMetrics(form.font()).horizontalAdvance(text); }

    QTemporaryDir dir;
    kavra::test::ScriptedPrompter prompter;
    clsLocaliser localiser{prompter, dir.path()};
    QWidget form;
};

} // namespace

TEST_F(FormText, SetsEveryControlFromItsOwnEntry)
{
    auto* chk0 = Add<QCheckBox>(&form, "chkOption", 0);
    auto* chk1 = Add<QCheckBox>(&form, "chkOption", 1);
    chk1->setText("designed");
    // At the standard height, chk1 is one of the controls resized to fit its caption.
    chk1->setFixedHeight(FittingHeight());
    auto* keep = Add<QLabel>(&form, "lblKeep");
    keep->setText("designed label");
    keep->setToolTip("designed tip");
    auto* name = Add<QLineEdit>(&form, "txtName");
    name->setText("typed");
    auto* okay = Add<QPushButton>(&form, "cmdOkay");
    auto* tabs = Add<QTabWidget>(&form, "tabPages");
    tabs->addTab(new QWidget, "first");
    tabs->addTab(new QWidget, "second");
    tabs->setCurrentIndex(0);
    auto* menu = new QAction(&form);
    menu->setObjectName("mnuFile");
    auto* tools = new QMenu(&form);
    tools->setObjectName("mnuTools");

    // A text box takes its tooltip entry but keeps its typed text. A menu action takes the caption
    // but not the tooltip entry. Tab 0 has no entry and keeps "first".
    SetFormText(localiser, &form);

    EXPECT_EQ(form.windowTitle(), "Test window");
    EXPECT_EQ(chk0->text(), "Zero");
    EXPECT_EQ(chk1->text(), "The first option of the array");
    EXPECT_EQ(chk1->toolTip(), "Tip one");
    // The new width is the caption's advance in the form's font plus the check-box allowance.
    EXPECT_EQ(chk1->width(), TextWidth("The first option of the array") + CheckBoxExtra());
    EXPECT_EQ(keep->text(), "designed label");
    EXPECT_EQ(keep->toolTip(), "designed tip");
    EXPECT_EQ(name->text(), "typed");
    EXPECT_EQ(name->toolTip(), "Type a name");
    EXPECT_EQ(okay->text(), "&OK");
    EXPECT_EQ(tabs->tabText(0), "first");
    EXPECT_EQ(tabs->tabText(1), "&Second");
    EXPECT_EQ(tabs->tabToolTip(1), "Second tab tip");
    EXPECT_EQ(tabs->currentIndex(), 0);
    EXPECT_EQ(menu->text(), "&File");
    EXPECT_EQ(menu->toolTip(), "File"); // Qt's own tooltip from the text, not the entry's
    EXPECT_EQ(tools->title(), "&Tools");
}

TEST_F(FormText, ResizesOnlyControlsOfTheStandardHeight)
{
    auto* tall = Add<QCheckBox>(&form, "chkOption", 1);
    // Ten pixels taller than the standard height, so the control keeps the width of 500 it was
    // given.
    tall->setFixedHeight(FittingHeight() + 10);
    tall->resize(500, tall->height());
    SetControlText(localiser, &form, tall, 1, true);
    EXPECT_EQ(tall->text(), "The first option of the array");
    EXPECT_EQ(tall->width(), 500);
}

TEST_F(FormText, ANewCaptionWidensACheckBoxBeyondItsText)
{
    auto* option = Add<QCheckBox>(&form, "chkOption", 0);
    auto* button = Add<QPushButton>(&form, "cmdOkay");
    // A caption passed in the call replaces the file's entry "Zero".
    SetControlText(localiser, &form, option, 0, false, "A caption set at run time");
    SetControlText(localiser, &form, button, 0, false, "Press && go");
    EXPECT_EQ(option->text(), "A caption set at run time");
    EXPECT_EQ(option->width(), TextWidth("A caption set at run time") + CheckBoxExtra());
    // "&&" is shown as "&", and the width is measured on the shown text, with no check-box
    // allowance for a button.
    EXPECT_EQ(button->width(), TextWidth("Press & go"));

    // A null control means the caption applies to the form's own title.
    SetControlText(localiser, &form, nullptr, 0, false, "Retitled");
    EXPECT_EQ(form.windowTitle(), "Retitled");
}
