#include "text/TextTokens.h"

#include <QStringList>
#include <gtest/gtest.h>

using namespace kavra;

TEST(TextTokens, TakeTokenWalksLinesOfAWholeFile)
{
    QString text = QStringLiteral("[VER2]\r\nfirst\r\n\r\nlast");
    QStringList taken;
    while (!text.isEmpty())
        taken.append(TakeToken(text, QStringLiteral("\r\n")));
    EXPECT_EQ(taken, (QStringList{"[VER2]", "first", "", "last"}));

    QString single = QStringLiteral("no separator");
    EXPECT_EQ(TakeToken(single, QStringLiteral("\r\n")), QStringLiteral("no separator"));
    EXPECT_TRUE(single.isEmpty());

    // An empty separator must not leave the input as it was: callers loop until it is empty.
    QString any = QStringLiteral("abc");
    EXPECT_EQ(TakeToken(any, QString()), QStringLiteral("abc"));
    EXPECT_TRUE(any.isEmpty());
}

TEST(TextTokens, TextAfterAndUpToNul)
{
    EXPECT_EQ(TextAfter(QStringLiteral("Name=Pac=Man"), QStringLiteral("=")), QStringLiteral("Pac=Man"));
    EXPECT_EQ(TextAfter(QStringLiteral("Name"), QStringLiteral("=")), QString());
    EXPECT_EQ(TextAfter(QStringLiteral("Name="), QStringLiteral("=")), QString());

    EXPECT_EQ(UpToNul(QStringLiteral("LABEL") + QChar(0) + QStringLiteral("junk")), QStringLiteral("LABEL"));
    EXPECT_EQ(UpToNul(QStringLiteral("LABEL")), QStringLiteral("LABEL"));
}

TEST(TextTokens, ReplaceApostrophes)
{
    QString name = QStringLiteral("Ms. Pac-Man's 'Best'.zip");
    ReplaceApostrophes(name);
    EXPECT_EQ(name, QStringLiteral("Ms. Pac-Man_s _Best_.zip"));
}

TEST(TextTokens, ProperCase)
{
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"pac-man", "Pac-man"},
        {"mr. do's castle", "Mr. Do's Castle"},
        {"one\ttwo\r\nthree\nfour", "One\tTwo\r\nThree\nFour"},
        {"  double  blank", "  Double  Blank"},
        {"1942 strikes", "1942 Strikes"},
        {"", ""},
        // Tags in brackets stay as written.
        {"super mario bros. (USA)", "Super Mario Bros. (USA)"},
        {"excitebike (Japan) [!]", "Excitebike (Japan) [!]"},
        {"zelda (usa, europe){rev 1}", "Zelda (usa, europe){rev 1}"},
        {"tetris (unclosed tag", "Tetris (unclosed tag"},
        // Words in capitals stay, unless everything is in capitals.
        {"street fighter II", "Street Fighter II"},
        {"NES test cartridge", "NES Test Cartridge"},
        {"élan VITAL", "Élan VITAL"},
        {"mIxEd case", "Mixed Case"},
        {"STREET FIGHTER II", "Street Fighter II"},
        {"MEGA MAN X (USA)", "Mega Man X (USA)"},
        {"FINAL FANTASY IV", "Final Fantasy IV"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ProperCase(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;
}
