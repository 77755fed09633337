/*
 * Checks two things. First, ToolDialog::RunLong sends the prompter's progress to the window's own
 * display and disables the given controls while the work runs. During the run, Escape becomes a
 * stop request instead of closing the window. Second, QtPrompter hands a message to a message
 * shower when one is set, and shows a message box when none is. In the first test, the prompter's
 * stop check and progress go back to what they were once RunLong returns.
 */
#include "ToolWindowTesting.h"

#include "app/AppContext.h"
#include "platform/PosixPlatform.h"
#include "windows/shared/QtPrompter.h"
#include "windows/shared/ToolDialog.h"
#include "windows/shared/ToolFileDialog.h"

#include <QApplication>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

namespace kavra::test {
namespace {

// A tool window whose long run the test writes.
class LongRunWindow : public ToolDialog {
public:
    // The Cancel button rejects the dialog. Escape also rejects, so a run must intercept it for
    // the window to stay open. The Other button has no action; it only shows whether RunLong
    // disables the controls it is given.
    explicit LongRunWindow(AppContext& context)
        : ToolDialog(context, QStringLiteral("frmLongRun"), nullptr)
    {
        cancel = new QPushButton(QStringLiteral("&Cancel"), this);
        connect(cancel, &QPushButton::clicked, this, &LongRunWindow::reject);
        other = new QPushButton(QStringLiteral("&Other"), this);
        auto* column = new QVBoxLayout(this);
        column->addWidget(other);
        column->addWidget(cancel);
    }
    void Run(const std::function<void()>& work)
    {
        // Each progress call from the prompter is recorded in `shown`. Cancel is the button left
        // usable during the run, and Other is in the list of controls that the test expects to be
        // disabled for the run and re-enabled after it.
        RunLong([this](qint64 value, qint64 maximum, const QString& caption) { shown << Shown{value, maximum, caption}; },
                cancel, {other}, work);
    }

    // The defaulted equality lets the whole list be compared with an expected list in one
    // assertion.
    struct Shown {
        qint64 value, maximum;
        QString caption;
        bool operator==(const Shown&) const = default;
    };
    QList<Shown> shown;
    QPushButton* cancel;
    QPushButton* other;
};

TEST(ToolDialogTest, ALongRunShowsProgressAndEscapeStopsItInsteadOfClosing)
{
    QTemporaryDir dir;
    QtPrompter prompter;
    PosixPlatform platform;
    AppContext context(dir.path(), prompter, platform);
    bool earlierStop = false;
    // During the run this outer stop check answers false. After the run the test flips earlierStop
    // to prove that the prompter again consults this check rather than the window's.
    prompter.setStopCheck([&earlierStop] { return earlierStop; });
    LongRunWindow window(context);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    // This starts as true, so the check below fails if the work is never called.
    bool stoppedBeforeEscape = true;
    bool stoppedAfterEscape = false;
    window.Run([&] {
        EXPECT_FALSE(window.other->isEnabled());
        EXPECT_TRUE(window.cancel->isEnabled());
        prompter.progress(1, 3, QStringLiteral("Working"));
        // processEvents answers whether a stop has been asked; nothing has been pressed yet, so it
        // must be false.
        stoppedBeforeEscape = prompter.processEvents();
        // While the run is going, Escape is expected to set the stop flag that the next
        // processEvents reports, not to reject the dialog.
        QTest::keyClick(&window, Qt::Key_Escape);
        stoppedAfterEscape = prompter.processEvents();
        EXPECT_TRUE(window.isVisible()) << "Escape stops the run, the window stays";
    });
    EXPECT_FALSE(stoppedBeforeEscape);
    EXPECT_TRUE(stoppedAfterEscape);
    const QList<LongRunWindow::Shown> expected{{1, 3, QStringLiteral("Working")}};
    EXPECT_EQ(window.shown, expected);
    EXPECT_TRUE(window.other->isEnabled());
    // The cancel button's text is checked after the run to be the same as before it.
    EXPECT_EQ(window.cancel->text(), QStringLiteral("&Cancel"));

    // After the run the prompter is as it was, and Escape closes the window.
    prompter.progress(2, 3, QStringLiteral("Elsewhere"));
    // The progress reported after the run must not reach the window, so the list still holds only
    // the one entry from inside the run.
    EXPECT_EQ(window.shown.size(), 1);
    EXPECT_FALSE(prompter.processEvents());
    earlierStop = true;
    // With the run over, the earlier stop check is the one consulted again, so flipping it changes
    // the answer.
    EXPECT_TRUE(prompter.processEvents());
    QTest::keyClick(&window, Qt::Key_Escape);
    EXPECT_FALSE(window.isVisible());
}

// With a shower set (the couch mode's, on the TV), a message goes to it with
// its buttons' texts, its default and the answer of the button chosen; without
// one, message boxes again.
TEST(QtPrompterTest, AMessageShowerAnswersInPlaceOfAMessageBox)
{
    // style is the message's button and icon bits, labels and defaultButton are what the shower
    // must receive, chosen is the index the shower returns, and answer is what showMessage must
    // return. For example, YesNoCancel with DefaultButton2 must pass default index 1, and choosing
    // index 0 answers Yes.
    struct Case {
        int style;
        QStringList labels;
        int defaultButton;
        int chosen;
        int answer;
    };
    const Case cases[] = {
        {msgbox::OkOnly | msgbox::Critical, {QStringLiteral("OK")}, 0, 0, msgbox::AnswerOk},
        {msgbox::YesNo | msgbox::Question, {QStringLiteral("Yes"), QStringLiteral("No")}, 0, 1, msgbox::AnswerNo},
        {msgbox::YesNoCancel | msgbox::DefaultButton2, {QStringLiteral("Yes"), QStringLiteral("No"), QStringLiteral("Cancel")},
         1, 0, msgbox::AnswerYes},
        {msgbox::RetryCancel, {QStringLiteral("Retry"), QStringLiteral("Cancel")}, 0, 0, msgbox::AnswerRetry},
        // An answer out of range counts as the last button, as Escape does.
        {msgbox::OkCancel, {QStringLiteral("OK"), QStringLiteral("Cancel")}, 0, 7, msgbox::AnswerCancel},
    };
    QtPrompter prompter;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        QString shownTitle;
        QString shownText;
        QStringList shownLabels;
        int shownDefault = -1;
        // The shower captures what it was given, and it returns the case's index as if that button
        // had been pressed on the TV.
        prompter.setMessageShower([&](const QString& title, const QString& text, const QStringList& labels, int def) {
            shownTitle = title;
            shownText = text;
            shownLabels = labels;
            shownDefault = def;
            return c.chosen;
        });
        PromptMessage message;
        message.style = c.style;
        message.text = QStringLiteral("The game cannot start.");
        EXPECT_EQ(prompter.showMessage(message), c.answer);
        // Every message is expected to carry the title "Kavra", because the message sets none.
        EXPECT_EQ(shownTitle, QStringLiteral("Kavra"));
        EXPECT_EQ(shownText, message.text);
        EXPECT_EQ(shownLabels, c.labels);
        EXPECT_EQ(shownDefault, c.defaultButton);
    }
    // Nothing is typed on the TV: a text asked for is shown with OK and Cancel.
    for (const int chosen : {0, 1}) {
        QString shownText;
        prompter.setMessageShower([&](const QString&, const QString& text, const QStringList& labels, int) {
            shownText = text;
            EXPECT_EQ(labels, (QStringList{QStringLiteral("OK"), QStringLiteral("Cancel")}));
            return chosen;
        });
        const std::optional<QString> taken =
            prompter.inputBox(QStringLiteral("Command line:"), QStringLiteral("Launch"), QStringLiteral("emu game.rom"));
        EXPECT_EQ(taken, chosen == 0 ? std::optional<QString>(QStringLiteral("emu game.rom")) : std::nullopt);
        EXPECT_TRUE(shownText.contains(QStringLiteral("Command line:")));
        EXPECT_TRUE(shownText.contains(QStringLiteral("emu game.rom")));
    }
    // Without a shower a message box shows; Escape answers it.
    prompter.setMessageShower({});
    // showMessage blocks in the box's own event loop, so a timer polls every 20 ms for the modal
    // widget. It stops itself before pressing Escape, so only one key reaches the box.
    QTimer escape;
    escape.setInterval(20);
    QObject::connect(&escape, &QTimer::timeout, [&escape] {
        if (QWidget* box = QApplication::activeModalWidget()) {
            escape.stop();
            QTest::keyClick(box, Qt::Key_Escape);
        }
    });
    escape.start();
    PromptMessage message;
    message.style = msgbox::YesNo;
    message.text = QStringLiteral("Go on?");
    // Escape on a Yes/No box is expected to give the No answer.
    EXPECT_EQ(prompter.showMessage(message), msgbox::AnswerNo);
}

} // namespace
} // namespace kavra::test
