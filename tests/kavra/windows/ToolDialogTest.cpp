#include "ToolWindowTesting.h"

#include "app/AppContext.h"
#include "platform/PosixPlatform.h"
#include "windows/shared/QtPrompter.h"
#include "windows/shared/ToolDialog.h"
#include "windows/shared/ToolFileDialog.h"

#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

namespace kavra::test {
namespace {

// A tool window whose long run the test writes.
class LongRunWindow : public ToolDialog {
public:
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
        RunLong([this](qint64 value, qint64 maximum, const QString& caption) { shown << Shown{value, maximum, caption}; },
                cancel, {other}, work);
    }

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
    prompter.setStopCheck([&earlierStop] { return earlierStop; });
    LongRunWindow window(context);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    bool stoppedBeforeEscape = true;
    bool stoppedAfterEscape = false;
    window.Run([&] {
        EXPECT_FALSE(window.other->isEnabled());
        EXPECT_TRUE(window.cancel->isEnabled());
        prompter.progress(1, 3, QStringLiteral("Working"));
        stoppedBeforeEscape = prompter.processEvents();
        QTest::keyClick(&window, Qt::Key_Escape);
        stoppedAfterEscape = prompter.processEvents();
        EXPECT_TRUE(window.isVisible()) << "Escape stops the run, the window stays";
    });
    EXPECT_FALSE(stoppedBeforeEscape);
    EXPECT_TRUE(stoppedAfterEscape);
    const QList<LongRunWindow::Shown> expected{{1, 3, QStringLiteral("Working")}};
    EXPECT_EQ(window.shown, expected);
    EXPECT_TRUE(window.other->isEnabled());
    EXPECT_EQ(window.cancel->text(), QStringLiteral("&Cancel"));

    // After the run the prompter is as it was, and Escape closes the window.
    prompter.progress(2, 3, QStringLiteral("Elsewhere"));
    EXPECT_EQ(window.shown.size(), 1);
    EXPECT_FALSE(prompter.processEvents());
    earlierStop = true;
    EXPECT_TRUE(prompter.processEvents());
    QTest::keyClick(&window, Qt::Key_Escape);
    EXPECT_FALSE(window.isVisible());
}

} // namespace
} // namespace kavra::test
