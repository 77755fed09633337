#include "app/TaskWizard.h"

#include <gtest/gtest.h>

using namespace kavra;

namespace {

TEST(TaskWizard, PagesAndTheChosenTask)
{
    TaskWizard wizard;
    EXPECT_EQ(wizard.ShownPage(), 1);
    EXPECT_EQ(wizard.Heading(), QStringLiteral("Page 1 of 2"));
    EXPECT_FALSE(wizard.PageButtonEnabled(1));
    EXPECT_TRUE(wizard.PageButtonEnabled(2));
    EXPECT_FALSE(wizard.NextEnabled());
    EXPECT_EQ(TaskWizard::TasksOn(1), (QList<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(TaskWizard::TasksOn(2), (QList<int>{5, 6, 7, 8, 9, 10, 11, 12}));

    wizard.ShowPage(2);
    EXPECT_EQ(wizard.Heading(), QStringLiteral("Page 2 of 2"));
    EXPECT_TRUE(wizard.PageButtonEnabled(1));
    EXPECT_FALSE(wizard.PageButtonEnabled(2));
    wizard.ShowPage(3); // no such page
    EXPECT_EQ(wizard.ShownPage(), 2);

    wizard.Choose(TaskWizard::MediaSearch);
    EXPECT_TRUE(wizard.NextEnabled());
    EXPECT_EQ(wizard.ChosenTask(), 4);
    wizard.Choose(TaskWizard::TaskCount);
    EXPECT_EQ(wizard.ChosenTask(), 4);
    EXPECT_TRUE(TaskWizard::OptionText(TaskWizard::MediaSearch).startsWith(QStringLiteral("Search for pictures")));
    EXPECT_TRUE(TaskWizard::OptionText(TaskWizard::TaskCount).isEmpty());
}

} // namespace
