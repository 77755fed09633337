/*
 * Checks that a lock file held by one SingleInstance refuses a second one and is free again once
 * both are destroyed.
 */
#include "shell/SingleInstance.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace kavra::test {
namespace {

TEST(SingleInstance, ASecondStartIsRefusedUntilTheFirstEnds)
{
    QTemporaryDir dir;
    const QString lock = dir.filePath(QStringLiteral("kavra.lock"));
    {
        SingleInstance first(lock);
        ASSERT_TRUE(first.Acquire());
        SingleInstance second(lock);
        EXPECT_FALSE(second.Acquire());
    }
    SingleInstance later(lock);
    EXPECT_TRUE(later.Acquire());
}

} // namespace
} // namespace kavra::test
