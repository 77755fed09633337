// What an emulator may be called, names for copies and file names from names.
#include "EmulatorsFixture.h"
#include "emulators/EmulatorNames.h"

using namespace kavra;
using namespace kavra::test;

namespace {

using EmulatorNamesTest = EmulatorsFixture;

TEST_F(EmulatorNamesTest, NamesThatCanBeStored)
{
    const int arcade = AddEmulator(QStringLiteral("Arcade"));
    const int removed = AddEmulator(QStringLiteral("Removed"));
    Emulator(removed).booDeleted = true; // its name is free again
    ASSERT_EQ(Emulator(0).strName, QStringLiteral("Favourites"));
    using P = EmulatorNames::Problem;
    const struct {
        QString typed;
        int self;
        P problem;
        QString stored;
    } cases[] = {
        {QStringLiteral("NES"), -1, P::None, QStringLiteral("NES")},
        {QStringLiteral("  NES  "), -1, P::None, QStringLiteral("NES")},
        {QStringLiteral("Genesis/Mega Drive: \"16*bit?\""), -1, P::None,
         QStringLiteral("Genesis/Mega Drive: \"16*bit?\"")},
        {QStringLiteral("arcade"), -1, P::Duplicate, QStringLiteral("arcade")},
        {QStringLiteral("ARCADE"), arcade, P::None, QStringLiteral("ARCADE")}, // its own name in other case
        {QStringLiteral("favourites"), -1, P::Reserved, QStringLiteral("favourites")}, // not an emulator's
        {QStringLiteral("Removed"), -1, P::None, QStringLiteral("Removed")},
        {QString(), -1, P::Empty, QString()},
        {QStringLiteral("\t"), -1, P::Empty, QString()},
        {QStringLiteral("A|B"), -1, P::NotAllowedCharacter, QStringLiteral("A|B")},
        {QStringLiteral("A\u00ACB"), -1, P::NotAllowedCharacter, QStringLiteral("A\u00ACB")},
        {QStringLiteral("A\nB"), -1, P::NotAllowedCharacter, QStringLiteral("A\nB")},
        {QStringLiteral("A\u2028B"), -1, P::NotAllowedCharacter, QStringLiteral("A\u2028B")},
        {QString(100, u'n'), -1, P::None, QString(100, u'n')},
        {QString(101, u'n'), -1, P::TooLong, QString(101, u'n')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        const EmulatorNames::Check check = EmulatorNames::CheckName(catalogue(), c.typed, c.self);
        EXPECT_EQ(check.problem, c.problem);
        EXPECT_EQ(check.name, c.stored);
        EXPECT_EQ(EmulatorNames::ProblemText(check).isEmpty(), check.ok());
    }
    EXPECT_EQ(EmulatorNames::CheckName(catalogue(), QStringLiteral("x|y"), -1).character, QChar(u'|'));
    EXPECT_EQ(EmulatorNames::CheckName(catalogue(), QStringLiteral("arcade"), -1).otherEmulator, arcade);
}

TEST_F(EmulatorNamesTest, CopiesGetANameOfTheirOwn)
{
    AddEmulator(QStringLiteral("Arcade"));
    EXPECT_EQ(EmulatorNames::CopyName(catalogue(), QStringLiteral("Arcade")), QStringLiteral("Arcade (copy)"));
    AddEmulator(QStringLiteral("arcade (COPY)"));
    EXPECT_EQ(EmulatorNames::CopyName(catalogue(), QStringLiteral("Arcade")), QStringLiteral("Arcade (copy 2)"));
    const QString longest(EmulatorNames::MaximumLength, u'x');
    const QString copy = EmulatorNames::CopyName(catalogue(), longest);
    EXPECT_EQ(copy.size(), EmulatorNames::MaximumLength);
    EXPECT_TRUE(copy.endsWith(QStringLiteral(" (copy)")));
    EXPECT_TRUE(EmulatorNames::CheckName(catalogue(), copy, -1).ok());
}

TEST(EmulatorNames, FileNamesFromNames)
{
    const struct {
        QString name;
        QString file;
    } cases[] = {
        {QStringLiteral("Arcade"), QStringLiteral("Arcade")},
        {QStringLiteral("Genesis/Mega Drive: \"16*bit?\" <x>\\y"), QStringLiteral("Genesis_Mega Drive_ _16_bit__ _x__y")},
        {QStringLiteral("Dots... "), QStringLiteral("Dots")},
        {QStringLiteral("con"), QStringLiteral("con_")},
        {QStringLiteral("LPT1.old"), QStringLiteral("LPT1.old_")},
        {QStringLiteral("Console"), QStringLiteral("Console")},
        {QStringLiteral("..."), QStringLiteral("_")},
        {QString(300, u'z'), QString(EmulatorNames::MaximumLength, u'z')},
    };
    for (const auto& c : cases)
        EXPECT_EQ(EmulatorNames::FileNameOf(c.name), c.file) << c.name.toStdString();
}

} // namespace
