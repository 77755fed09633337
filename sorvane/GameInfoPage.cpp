#include "GameInfoPage.h"

#include <QStringList>

namespace sorvane {

namespace {

const QString kCrLf = QStringLiteral("\r\n");
const QString kBlankLine = QStringLiteral("\r\n\r\n");
const QString kNotSet = QStringLiteral("[NOT SET]");

QString TitleLine(const ListInfoGame& game)
{
    return game.description + QStringLiteral(" \u00A9 ") + game.manufacturer + QLatin1Char(' ') + game.year;
}

QString PlayerConfiguration(const ListInfoGame& game)
{
    return (game.players.isEmpty() ? QString() : game.playersPhrase()) + game.controls;
}

// Every text the page shows comes from outside files; none of it is markup.
ListInfoGame Escaped(const ListInfoGame& game)
{
    ListInfoGame escaped = game;
    for (QString* text : {&escaped.description, &escaped.manufacturer, &escaped.year, &escaped.genre,
                          &escaped.displaySentence, &escaped.players, &escaped.controls, &escaped.cpuList,
                          &escaped.audioList, &escaped.history})
        *text = text->toHtmlEscaped();
    return escaped;
}

QString WithBreaks(QString text)
{
    return text.replace(kCrLf, QStringLiteral("<BR>"));
}

QString PageHead(const QString& title)
{
    const QStringList lines{
        QStringLiteral("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 3.2 Final//EN\">"),
        QStringLiteral("<html>"),
        QStringLiteral("<head>"),
        QStringLiteral("<title>") + title + QStringLiteral("</title>"),
        QStringLiteral("<meta name=\"Generator\" content=\"Kavra/Sorvane\">"),
        QStringLiteral("<meta name=\"Keywords\" content=\"MAME Game information page\">"),
        QStringLiteral("<meta name=\"Description\" content=\"\">"),
        QStringLiteral("<STYLE type=\"text/css\">"),
        QStringLiteral("H1 { text-align: center; font-family: Arial; color:#FFFF00; font-size:20}</STYLE>"),
        QString(),
        QStringLiteral("</head>"),
        QStringLiteral("<body bgcolor=\"#0000CC\" text=\"#FFFFFF\" link=\"#ffff55\" vlink=\"#800000\" alink=\"#ff00ff\">"),
        QStringLiteral("<span style='font-size:10.0pt;mso-bidi-font-size:10.0pt;font-family:Arial'>"),
    };
    return lines.join(kCrLf) + kCrLf;
}

} // namespace

QString PlainTextGameInfo(const ListInfoGame& game)
{
    QString text = TitleLine(game) + kBlankLine;
    if (game.genre != kNotSet)
        text += QStringLiteral("Genre: ") + game.genre + kBlankLine;
    if (!game.displaySentence.isEmpty())
        text += QStringLiteral("Display: ") + game.displaySentence + kBlankLine;
    if (!game.controls.isEmpty())
        text += QStringLiteral("Player configuration:") + kBlankLine + PlayerConfiguration(game) + kBlankLine;
    if (!game.cpuList.isEmpty())
        text += QStringLiteral("CPUs:") + kBlankLine + game.cpuList + kCrLf;
    if (!game.audioList.isEmpty())
        text += QStringLiteral("Audio processors:") + kBlankLine + game.audioList + kCrLf;
    if (!game.history.isEmpty())
        text += game.history + kBlankLine;
    return text;
}

QString HtmlGameInfo(const ListInfoGame& original)
{
    const ListInfoGame game = Escaped(original);
    QString page = PageHead(game.description);
    page += QStringLiteral("<H1>") + TitleLine(game) + QStringLiteral("</H1>") + kBlankLine;
    if (original.genre != kNotSet)
        page += QStringLiteral("<B>Genre:</B> ") + game.genre + QStringLiteral("<BR>") + kCrLf;
    if (!game.displaySentence.isEmpty())
        page += QStringLiteral("<B>Display:</B> ") + game.displaySentence + QStringLiteral("<BR>") + kCrLf;
    if (!game.controls.isEmpty())
        page += QStringLiteral("<B>Player configuration:</B> ") + PlayerConfiguration(game) + QStringLiteral("<BR>")
            + kCrLf;
    if (!game.cpuList.isEmpty())
        page += QStringLiteral("<B>CPUs:</B><BR>") + WithBreaks(game.cpuList) + kCrLf;
    if (!game.audioList.isEmpty())
        page += QStringLiteral("<B>Audio processors:</B><BR>") + WithBreaks(game.audioList) + kCrLf;
    if (!game.history.isEmpty())
        page += QStringLiteral("<BR>") + WithBreaks(game.history) + QStringLiteral("<BR>") + kCrLf;
    return page + kCrLf + QStringLiteral("</span>") + kCrLf + QStringLiteral("</body>") + kCrLf
        + QStringLiteral("</html>");
}

} // namespace sorvane
