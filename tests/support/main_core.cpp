#include <QCoreApplication>
#include "support/TestFiles.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    kavra::test::useTestFonts();
    ::testing::InitGoogleTest(&argc, argv);
    QCoreApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
