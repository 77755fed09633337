#include "resources/ResourceFile.h"
#include "tools/ResourceSearch.h"

#include "GeneratedResources.h"

#include <QRandomGenerator>
#include <QStringList>
#include <gtest/gtest.h>

using namespace kavra;

using namespace kavra::test;

TEST(ResourceSearchTest, FirstLineDecidesTheFormat)
{
    const struct {
        QString text;
        ResourceFormat format;
    } cases[] = {
        {QStringLiteral("Kavra Resource File V1 (MAME 0.37)\r\nx¬y"), Native},
        {QStringLiteral("Kavra Resource File V1"), Native},
        {QStringLiteral("kavra resource file v1\r\n"), CommaList},
        {QStringLiteral("Name:     Description:\r\n"), OldListing},
        {QStringLiteral("Name:     Description: \r\n"), CommaList},
        {QStringLiteral("[CREDITS]¬x\r\n"), Credits},
        {QString(), CommaList},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ResourceSearch(c.text).format(), c.format) << c.text.toStdString();
}

TEST(ResourceSearchTest, IndexedSearchFindsWhatTheWholeTextSearchFinds)
{
    QRandomGenerator rng(20261213);
    int found = 0;
    int compared = 0;
    for (ResourceFormat format : {OldListing, CommaList, Native, Credits}) {
        for (int file = 0; file < 150; ++file) {
            const QString text = GeneratedResourceFile(rng, format);
            const ResourceSearch indexed(text, ResourceSearch::Indexed);
            ASSERT_EQ(indexed.format(), format) << text.toStdString();
            for (const QString& key : GeneratedQueryKeys(rng)) {
                const QString expected = FindResourceLine(text, key, format);
                ASSERT_EQ(indexed.FindResourceLine(key), expected)
                    << "format " << format << " key [" << key.toStdString() << "] in\n" << text.toStdString();
                found += expected.isEmpty() ? 0 : 1;
                ++compared;
            }
        }
    }
    // The generated files must exercise both outcomes, or the comparison proves little.
    EXPECT_GT(found, compared / 10);
    EXPECT_LT(found, compared);
}

TEST(ResourceSearchTest, EntryRulesHoldForEveryFormat)
{
    const QString native = QStringLiteral("Kavra Resource File V1\r\npacman2¬Second\r\nPACMAN¬Upper\r\npacman¬Lower\r\nlast¬End");
    const QString comma = QStringLiteral("pacman,Header line\r\npacman,Entry");
    const QString credits = QStringLiteral("[CREDITS]¬header\r\nx¬header¬a¬b¬c\r\nx¬y¬PacMan¬z¬Name\r\nsole¬key¬a¬b¬c");
    const struct {
        QString text;
        QString key;
        QString line;
    } cases[] = {
        {native, QStringLiteral("pacman"), QStringLiteral("PACMAN¬Upper")}, // case ignored, upper entry wins
        {native, QStringLiteral("pac"), QString()},                          // a prefix is no key
        {native, QStringLiteral("last"), QStringLiteral("last¬End")},        // no final CR LF
        {comma, QStringLiteral("pacman"), QStringLiteral("pacman,Entry")},   // the first line is never an entry
        {credits, QStringLiteral("pacman"), QStringLiteral("x¬y¬PacMan¬z¬Name")},
        {credits, QStringLiteral("key"), QStringLiteral("sole¬key¬a¬b¬c")},
        {credits, QStringLiteral("head"), QString()}, // first found on the first line: no entry
    };
    for (const auto& c : cases) {
        for (auto method : {ResourceSearch::Indexed, ResourceSearch::Direct})
            EXPECT_EQ(ResourceSearch(c.text, method).FindResourceLine(c.key), c.line) << c.key.toStdString();
    }
}
