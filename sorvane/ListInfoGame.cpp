#include "ListInfoGame.h"

namespace sorvane {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

QString WithoutQuotes(QString text)
{
    return text.remove(QLatin1Char('"'));
}

// The text from `from` up to the next blank at or after `searchFrom`; the rest
// of the value when no blank follows.
QString WordAt(const QString& value, qsizetype from, qsizetype searchFrom)
{
    if (from > value.size())
        return {};
    const qsizetype blank = value.indexOf(QLatin1Char(' '), searchFrom);
    return value.mid(from, blank < 0 ? -1 : blank - from);
}

// The leading digits of a text as a number, 0 when it has none.
quint64 LeadingNumber(const QString& text)
{
    quint64 number = 0;
    for (const QChar c : text) {
        if (!c.isDigit())
            break;
        number = number * 10 + c.digitValue();
    }
    return number;
}

QString ChipLine(const QString& name, const QString& clock)
{
    return name + QStringLiteral("\t@ ") + MegahertzText(LeadingNumber(clock)) + QStringLiteral(" MHz") + kCrLf;
}

// Chip text after its "name" word: "Z80 clock 3072000". Name up to the first
// blank, clock after the last one.
void AddChipText(QString& list, const QString& rest)
{
    const qsizetype firstBlank = rest.indexOf(QLatin1Char(' '));
    list += ChipLine(firstBlank < 0 ? rest : rest.left(firstBlank), rest.mid(rest.lastIndexOf(QLatin1Char(' ')) + 1));
}

// `text` without its first `head` characters and its last two (" )").
QString ChipRest(const QString& text, qsizetype head)
{
    return text.mid(head).chopped(std::min<qsizetype>(2, std::max<qsizetype>(0, text.size() - head)));
}

QString ControlPhrase(const QString& type)
{
    if (type == QLatin1String("doublejoy8way"))
        return QStringLiteral(" a double 8-way joystick");
    if (type == QLatin1String("joy8way"))
        return QStringLiteral(" an 8-way joystick");
    if (type == QLatin1String("joy4way"))
        return QStringLiteral(" a 4-way joystick");
    return QStringLiteral(" a ") + type;
}

} // namespace

QString MegahertzText(quint64 hertz)
{
    // Integer arithmetic keeps every digit exact; six decimals hold any hertz value.
    QString text = QString::number(hertz / 1000000);
    const quint64 fraction = hertz % 1000000;
    if (fraction == 0)
        return text;
    QString decimals = QStringLiteral("%1").arg(fraction, 6, 10, QLatin1Char('0'));
    while (decimals.endsWith(QLatin1Char('0')))
        decimals.chop(1);
    return text + QLatin1Char('.') + decimals;
}

void ListInfoGame::applyLine(const QString& key, const QString& value)
{
    if (key == QLatin1String("name"))
        setName = value;
    else if (key == QLatin1String("description"))
        description = WithoutQuotes(value);
    else if (key == QLatin1String("year"))
        year = value;
    else if (key == QLatin1String("manufacturer"))
        manufacturer = WithoutQuotes(value);
    else if (key == QLatin1String("video"))
        applyVideo(value);
    else if (key == QLatin1String("history"))
        listInfoHistory = WithoutQuotes(value).replace(QStringLiteral("\\n"), kCrLf);
    else if (key == QLatin1String("chip"))
        applyChip(value);
    else if (key == QLatin1String("input"))
        applyInput(value);
    else if (key == QLatin1String("driver"))
        playable = value.contains(QLatin1String("status good"));
}

void ListInfoGame::applyVideo(const QString& value)
{
    const qsizetype width = value.indexOf(QLatin1String("x "));
    if (width >= 0 && value.indexOf(QLatin1Char(' '), width + 2) >= 0)
        resolution = WordAt(value, width + 2, width + 2);
    const qsizetype height = value.indexOf(QLatin1String("y "));
    if (height >= 0 && value.indexOf(QLatin1Char(' '), height + 2) >= 0)
        resolution += QStringLiteral(" by ") + WordAt(value, height + 2, height + 2) + QStringLiteral(" pixels");
    const qsizetype colors = value.indexOf(QLatin1String("colors "));
    if (colors >= 0 && value.indexOf(QLatin1Char(' '), colors + 7) >= 0) {
        colours = WordAt(value, colors + 7, colors + 7) + QStringLiteral(" colours");
        colourType = colours.startsWith(QLatin1String("2 ")) ? QStringLiteral("B&W") : QStringLiteral("Colour");
    }
    if (value.contains(QLatin1String("raster")))
        displayKind = QStringLiteral("Raster");
    else if (value.contains(QLatin1String("vector")))
        displayKind = QStringLiteral("Vector");
    else
        displayKind = QStringLiteral("Other");
    displaySentence = (value.contains(QLatin1String("orientation hori")) ? QStringLiteral("Horizontal ")
                                                                          : QStringLiteral("Vertical "))
        + displayKind.toLower() + QStringLiteral(" display");
    // MAME's XML list gives no colour count and a vector screen no size: the
    // sentence ends with what is known rather than with a dangling "using".
    if (!resolution.isEmpty())
        displaySentence += QStringLiteral(" at a resolution of ") + resolution;
    if (!colours.isEmpty())
        displaySentence += QStringLiteral(" using ") + colours;
}

void ListInfoGame::applyChip(const QString& value)
{
    QString chip = value;
    chip.remove(QLatin1Char('('));
    if (value.startsWith(QLatin1String("( type cpu flags audio"))) {
        AddChipText(cpuList, ChipRest(chip, 27));
    } else if (chip.startsWith(QLatin1String(" type cpu"))) {
        AddChipText(cpuList, ChipRest(chip, 15));
    } else if (chip.startsWith(QLatin1String(" type audio"))) {
        const QString rest = ChipRest(chip, 17);
        if (rest.contains(QLatin1Char(' ')))
            AddChipText(audioList, rest);
        else
            audioList += rest.trimmed() + kCrLf;
    }
}

void ListInfoGame::addChip(QString& list, const QString& name, const QString& clock)
{
    if (clock.isEmpty())
        list += name.trimmed() + kCrLf;
    else
        list += ChipLine(name, clock);
}

void ListInfoGame::applyInput(const QString& value)
{
    if (value.indexOf(QLatin1Char(' '), 10) >= 0)
        players = WordAt(value, 10, 10);
    // Without a control there is nothing to describe, so no player
    // configuration is written; the players count still reaches the resource line.
    const qsizetype control = value.indexOf(QLatin1String("control"), 11);
    if (control < 0)
        return;
    controls = ControlPhrase(WordAt(value, control + 8, control + 9));
    const qsizetype buttons = value.indexOf(QLatin1String("buttons"));
    if (buttons < 0) {
        controls += QStringLiteral(" with no buttons");
        return;
    }
    const QString count = WordAt(value, buttons + 8, buttons + 9);
    controls += count == QLatin1String("1") ? QStringLiteral(" with 1 button")
                                            : QStringLiteral(" with ") + count + QStringLiteral(" buttons");
}

QString ListInfoGame::playersPhrase() const
{
    if (players > QLatin1String("1"))
        return players + QStringLiteral(" Players using");
    return QStringLiteral("1 Player using");
}

} // namespace sorvane
