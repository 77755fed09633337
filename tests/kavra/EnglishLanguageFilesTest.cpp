/*
 * Checks the English language files in the data folder against what the program asks of them. A
 * fixture loads control text, messages and procedural text through clsLocaliser, with a
 * ScriptedPrompter recording each message instead of showing it. The message and run-time text
 * numbers to check come from hand-kept lists merged with the literal numbers found by scanning the
 * program's sources. Each number must resolve to real text. Further tests check quoted wording,
 * the shape of file-dialog filters and the standing-data lists.
 */
#include "files/TextFile.h"
#include "localisation/clsLocaliser.h"
#include "support/ScriptedPrompter.h"

#include <QDirIterator>
#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

using namespace kavra;

namespace {

// KAVRA_DATA_DIR is a compile-time macro joined to the literal.
const QString EnglishFolder = QStringLiteral(KAVRA_DATA_DIR "/Languages/English");
// Text that marks an unused slot; a number in use must not resolve to it.
const QString Reserved = QStringLiteral("(reserved)");

// Message numbers the windows and tools ask for.
const QList<int> UsedMessages{1,  2,  3,  5,  6,  7,  8,  10, 12, 13, 14, 15, 16, 17, 18, 21,
                              22, 23, 24, 26, 27, 28, 30, 31, 32, 33, 36, 37, 38, 39, 40, 41,
                              42, 43, 47, 48, 49, 50, 51, 52, 53, 54, 55, 56, 57, 58, 59, 60, 61,
                              92, 93, 94, 95};
// Messages always shown with a replacement text, so their wording must place it.
const QList<int> MessagesWithReplacement{2,  6,  15, 16, 21, 24, 28, 30, 31, 32, 33, 36, 37,
                                         38, 39, 40, 42, 43, 48, 53, 54, 55, 56, 58, 59, 61, 92, 94, 95};

// Run-time text numbers the windows and tools ask for.
QList<int> UsedRuntimeTexts()
{
    // Built from runs and single numbers; overlaps with the scanned numbers only repeat a check.
    QList<int> used;
    for (int n = 0; n <= 25; ++n)
        used << n;
    used << 28 << 29 << 30 << 31 << 33 << 34 << 38 << 39 << 40 << 41 << 42 << 43 << 44 << 45 << 46 << 48 << 49
         << 50 << 51;
    for (int n = 54; n <= 73; ++n)
        used << n;
    used << 76 << 79 << 80 << 81 << 84 << 87 << 88 << 89 << 90 << 91 << 92 << 93 << 94 << 97 << 98 << 99 << 100
         << 101 << 102 << 103 << 106 << 116 << 117 << 118 << 120 << 127 << 128 << 129 << 130 << 131 << 132
         << 133 << 134 << 135 << 139 << 140 << 141 << 142 << 143 << 144 << 145;
    for (int n = 149; n <= 202; ++n)
        used << n;
    for (int n = 204; n <= 223; ++n)
        used << n;
    used << 225 << 227 << 229;
    for (int n = 231; n <= 239; ++n)
        used << n;
    for (int n = 241; n <= 252; ++n)
        used << n;
    for (int n = 254; n <= 266; ++n)
        used << n;
    return used;
}

// Texts used as file-dialog filters: "description|patterns".
const QList<int> FilterTexts{106, 160, 161, 162, 163, 164, 165, 243, 244, 245, 259, 262};
// Filters whose patterns the media search reads after the first "|": one pair only.
const QList<int> MediaKindFilters{162, 164, 243, 244, 245};

// DisplayMessage(N, ...) and RuntimeTextItem(N) calls with a literal number in the program's sources.
QSet<int> NumbersCalledInSources(const char* function)
{
    // Matches the name as a whole word followed by "(" and a decimal literal, so "DisplayMessage(
    // 42," yields 42. Calls that pass a variable or an expression are not seen.
    const QRegularExpression call(QStringLiteral("\\b%1\\s*\\(\\s*(\\d+)").arg(QLatin1String(function)));
    QSet<int> numbers;
    // Walks every .cpp and .h file in the source folder and its subfolders.
    QDirIterator it(QStringLiteral(KAVRA_KAVRA_SOURCE_DIR), {"*.cpp", "*.h"}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString source = ReadWholeFile(it.next());
        for (auto match = call.globalMatch(source); match.hasNext();)
            numbers.insert(match.next().captured(1).toInt());
    }
    return numbers;
}

class EnglishFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(localiser.LoadControlText());
        ASSERT_TRUE(localiser.LoadMessagesFromResource());
        ASSERT_TRUE(localiser.LoadPreceduralTextFromResource());
        // Loading must not have prompted anything, so every later message comes from the call
        // under test.
        ASSERT_TRUE(prompter.messages.isEmpty());
    }

    PromptMessage Shown(int number, const QString& replacement = {})
    {
        // Shown relies on each DisplayMessage call reaching the prompter and returns the latest
        // recorded message.
        localiser.DisplayMessage(number, replacement, msgbox::Exclamation);
        return prompter.messages.last();
    }

    test::ScriptedPrompter prompter;
    // Declared after prompter, so it is constructed after the prompter it holds a reference to.
    clsLocaliser localiser{prompter, EnglishFolder};
};

} // namespace

TEST_F(EnglishFiles, EveryMessageInUseHasAText)
{
    // A set merges the hand-kept numbers with the scanned ones without repeats.
    QSet<int> numbers(UsedMessages.cbegin(), UsedMessages.cend());
    numbers.unite(NumbersCalledInSources("DisplayMessage"));
    for (int number : numbers) {
        const PromptMessage shown = Shown(number);
        EXPECT_NE(shown.text, clsLocaliser::OutOfDateMessage) << "message " << number;
        EXPECT_FALSE(shown.text.trimmed().isEmpty()) << "message " << number;
        EXPECT_NE(shown.text, Reserved) << "message " << number;
    }
}

TEST_F(EnglishFiles, MessagesGivenAReplacementShowIt)
{
    for (int number : MessagesWithReplacement) {
        const PromptMessage shown = Shown(number, QStringLiteral("Games.KAV"));
        EXPECT_TRUE(shown.text.contains("Games.KAV")) << "message " << number;
        // No "[#!" sequence may be left once the replacement has been placed.
        EXPECT_FALSE(shown.text.contains("[#!")) << "message " << number;
    }
}

TEST_F(EnglishFiles, EveryRuntimeTextInUseHasAText)
{
    const QSet<int> called = NumbersCalledInSources("RuntimeTextItem");
    // Checking a number the program is known to use shows the scan found something; an empty scan
    // would make the loop pass without checking anything.
    EXPECT_TRUE(called.contains(220)); // the scan sees the program's own calls
    QList<int> numbers = UsedRuntimeTexts();
    numbers.append(called.values());
    for (int number : numbers) {
        const QString text = localiser.RuntimeTextItem(number);
        EXPECT_FALSE(text.trimmed().isEmpty()) << "run-time text " << number;
        EXPECT_NE(text, Reserved) << "run-time text " << number;
    }
}

TEST_F(EnglishFiles, TextsQuotedByTheProgramKeepTheirWording)
{
    const QStringList columns{"Name", "Path", "Extraction Path", "Extracted File To Use", "Information File",
                              "Preview File"};
    // Run-time texts 0 to 5 must match these column names exactly.
    for (int n = 0; n < columns.size(); ++n)
        EXPECT_EQ(localiser.RuntimeTextItem(n), columns[n]);
    EXPECT_EQ(localiser.RuntimeTextItem(128), "Flyer File");
    EXPECT_EQ(localiser.RuntimeTextItem(129), "Cabinet File");
    // The parameter editor tells editing from adding by the first four characters.
    EXPECT_EQ(localiser.RuntimeTextItem(6).left(4), localiser.RuntimeTextItem(97).left(4));
    EXPECT_NE(localiser.RuntimeTextItem(21).left(4), localiser.RuntimeTextItem(97).left(4));
}

TEST_F(EnglishFiles, FilterTextsAreDescriptionAndPatternPairs)
{
    for (int number : FilterTexts) {
        const QStringList parts = localiser.RuntimeTextItem(number).split(u'|');
        // Parts alternate description and patterns, so "Images|*.png;*.jpg" splits into two parts
        // and each pattern in the odd positions must start with "*.".
        ASSERT_EQ(parts.size() % 2, 0) << "run-time text " << number;
        for (qsizetype i = 1; i < parts.size(); i += 2) {
            for (const QString& pattern : parts[i].split(u';'))
                EXPECT_TRUE(pattern.startsWith("*.")) << "run-time text " << number;
        }
        if (MediaKindFilters.contains(number)) {
            EXPECT_EQ(parts.size(), 2) << "run-time text " << number;
        }
    }
}

TEST_F(EnglishFiles, StandingDataListsStartWithTheUnknownEntry)
{
    for (const char* name : {"CountriesOfOrigin.LRC", "GameGenres.LRC"}) {
        bool ok = false;
        const QStringList entries = ReadLines(EnglishFolder + u'/' + QLatin1String(name), &ok);
        ASSERT_TRUE(ok) << name;
        // value(0) gives an empty string for an empty list, so an empty file fails the check
        // instead of crashing.
        EXPECT_EQ(entries.value(0), "Unknown") << name;
        EXPECT_GT(entries.size(), 10) << name;
        EXPECT_LE(entries.size(), 256) << name;
        EXPECT_FALSE(entries.contains(QString())) << name;
    }
}
