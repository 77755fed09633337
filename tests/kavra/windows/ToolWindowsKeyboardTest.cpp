/*
 * Opens each of six tool dialogs in turn over the main window fixture. For each one, the test
 * records the controls the Tab key visits from a given first control and compares them with the
 * expected reading order. It then checks that the named button is the dialog's default, and that
 * Escape hides the dialog with the Rejected result.
 */
#include "MainWindowFixture.h"
#include "ToolWindowTesting.h"

#include "windows/media/frmConvertFileNamesToCRC.h"
#include "windows/resources/frmEmulatorResourceEditor.h"
#include "windows/games/frmFind.h"
#include "windows/games/frmFindAndReplace.h"
#include "windows/resources/frmGameNameManager.h"
#include "windows/games/frmOutputROMDetails.h"
#include "WindowChild.h"

#include <QComboBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

namespace kavra::test {
namespace {

using ToolWindowsKeyboardTest = MainWindowFixture;

// For a control in a control array, the controlIndex property is added, so option 0 of
// optSearchChoice reads "optSearchChoice(0)" as in the expected lists.
QString NameOf(const QWidget* widget)
{
    QString name = widget->objectName();
    const QVariant index = widget->property("controlIndex");
    if (index.isValid())
        name += QStringLiteral("(%1)").arg(index.toInt());
    return name;
}

// The controls the Tab key visits from `first`, until it comes back.
QStringList TabOrder(QWidget* first)
{
    // The walk ends when focus returns to the first control or focus is lost. The 40-step cap ends
    // a cycle that never comes back to the start.
    first->setFocus(Qt::TabFocusReason);
    QStringList names{NameOf(first)};
    for (int step = 0; step < 40; ++step) {
        // Tab is sent to whatever control has focus at that moment, so the next focus change is
        // the one the dialog's tab chain gives.
        QTest::keyClick(first->window()->focusWidget(), Qt::Key_Tab);
        QWidget* focus = first->window()->focusWidget();
        if (!focus || focus == first)
            break;
        names << NameOf(focus);
    }
    return names;
}

TEST_F(ToolWindowsKeyboardTest, TabVisitsEveryControlInReadingOrderAndEnterAndEscapeAreTheButtons)
{
    // `order` lists the controls from the first one Tab starts at; `defaultButton` is the object
    // name of the button Enter must press.
    const struct {
        const char* window;
        std::function<ToolDialog*(AppContext&, QWidget*)> open;
        QStringList order; // from the first control
        const char* defaultButton;
    } windows[] = {
        {"find",
         [](AppContext& c, QWidget* p) {
             auto* find = new frmFind(c, p);
             Child<QComboBox>(find, "cboCategory")->setCurrentIndex(2); // a number: operator and text
             return find;
         },
         {"cboCategory", "cboOperator", "txtMatchText", "chkWholeWord", "optSearchChoice(0)", "cmdCancel"},
         "cmdOK"},
        {"find and replace", [](AppContext& c, QWidget* p) { return new frmFindAndReplace(c, p); },
         {"txtFind", "txtReplace", "chkSetProperCase", "cboEmulators", "lvwPreview", "cmdCancel"}, "cmdReplace"},
        {"report", [](AppContext& c, QWidget* p) { return new frmOutputROMDetails(c, p); },
         {"txtOutputFile", "cmdBrowseToBatch", "cboEmulators", "optOutputStyle(0)", "chkHidePaths", "chkInclude(1)",
          "chkInclude(2)", "cmdCancel"},
         "cmdGo"},
        {"converter", [](AppContext& c, QWidget* p) { return new frmConvertFileNamesToCRC(c, p); },
         {"cmdNext", "cmdCancel"}, "cmdNext"},
        {"resource editor", [](AppContext& c, QWidget* p) { return new frmEmulatorResourceEditor(c, p); },
         {"txtResourceFile", "cmdBrowse", "cboEmulatorTypes", "lstEmulators", "cmdAll", "cmdNone", "cmdCancel"},
         "cmdOK"},
        {"name manager", [](AppContext& c, QWidget* p) { return new frmGameNameManager(c, p); },
         {"qt_tabwidget_tabbar", "lvwResources", "cmdAdd", "cmdOK"}, "cmdOK"},
    };
    for (const auto& w : windows) {
        SCOPED_TRACE(w.window);
        // The dialog's parent is the main window, and the unique_ptr deletes each dialog before
        // the next case opens.
        std::unique_ptr<ToolDialog> dialog(w.open(*context, window.get()));
        dialog->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
        QWidget* first = dialog->findChild<QWidget*>(w.order.first());
        ASSERT_NE(first, nullptr);
        // Both orders are joined into one string, so a mismatch prints the whole sequence rather
        // than a single differing entry.
        EXPECT_EQ(TabOrder(first).join(u' ').toStdString(), w.order.join(u' ').toStdString());
        // Enter presses the default button; Escape leaves the window.
        const auto* defaultButton = dialog->findChild<QPushButton*>(QString::fromLatin1(w.defaultButton));
        ASSERT_NE(defaultButton, nullptr);
        EXPECT_TRUE(defaultButton->isDefault());
        QTest::keyClick(dialog.get(), Qt::Key_Escape);
        EXPECT_FALSE(dialog->isVisible());
        // Escape must reject the dialog, not accept it, in addition to hiding it.
        EXPECT_EQ(dialog->result(), QDialog::Rejected);
    }
}

} // namespace
} // namespace kavra::test
