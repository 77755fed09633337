#include "ListInfoReader.h"

#include <QXmlStreamReader>

namespace sorvane {

namespace {

const QString kCrLf = QStringLiteral("\r\n");
const QString kBlockStart = QStringLiteral("game (\r\n");

// A block line without tabs: a key, a blank and a value.
void ApplyBlockLine(ListInfoGame& game, const QString& line)
{
    const qsizetype blank = line.indexOf(QLatin1Char(' '));
    if (blank < 0)
        return; // empty lines and bare words carry nothing
    game.applyLine(line.left(blank).trimmed(), line.mid(blank + 1));
}

// Reads the block whose first line starts at `from`; returns the position
// after its ")" line, or -1 when the text ends first.
qsizetype ReadBlock(const QString& text, qsizetype from, const GameHandler& onGame)
{
    ListInfoGame game;
    qsizetype at = from;
    while (at < text.size()) {
        const qsizetype end = text.indexOf(kCrLf, at);
        const qsizetype next = end < 0 ? text.size() : end + 2;
        QString line = text.mid(at, (end < 0 ? text.size() : end) - at);
        at = next;
        line.remove(QLatin1Char('\t'));
        if (line == QLatin1String(")")) {
            onGame(game);
            return at;
        }
        ApplyBlockLine(game, line);
    }
    return -1;
}

QString AttributeText(const QXmlStreamReader& xml, QLatin1String name)
{
    return xml.attributes().value(name).toString();
}

QString Untabbed(QString text)
{
    return text.remove(QLatin1Char('\t'));
}

// The classic video value for a display element, so both lists share one rule.
QString VideoValue(const QXmlStreamReader& xml)
{
    const auto attributes = xml.attributes();
    const QStringView rotate = attributes.value(QLatin1String("rotate"));
    const bool horizontal = rotate.isEmpty() || rotate == QLatin1String("0") || rotate == QLatin1String("180");
    QString value = QStringLiteral("( screen ") + attributes.value(QLatin1String("type")).toString()
        + (horizontal ? QStringLiteral(" orientation horizontal") : QStringLiteral(" orientation vertical"));
    if (attributes.hasAttribute(QLatin1String("width")))
        value += QStringLiteral(" x ") + attributes.value(QLatin1String("width")).toString() + QStringLiteral(" y ")
            + attributes.value(QLatin1String("height")).toString();
    return value + QStringLiteral(" )");
}

// The classic control type: "joy" with ways "8" is "joy8way".
QString ControlType(const QXmlStreamReader& xml)
{
    const QString type = AttributeText(xml, QLatin1String("type"));
    const QString ways = AttributeText(xml, QLatin1String("ways")).section(QLatin1Char(' '), 0, 0);
    if (ways.isEmpty() || !type.endsWith(QLatin1String("joy")))
        return type;
    return type + ways + QStringLiteral("way");
}

// The classic input value from players and the first control. Buttons come
// before the control type, so that a type such as "only_buttons" cannot be
// taken for the buttons count.
void ReadInput(QXmlStreamReader& xml, ListInfoGame& game)
{
    const QString players = QStringLiteral("( players ") + AttributeText(xml, QLatin1String("players"));
    QString control;
    while (xml.readNextStartElement()) {
        if (control.isEmpty() && xml.name() == QLatin1String("control")) {
            const QString buttons = AttributeText(xml, QLatin1String("buttons"));
            if (!buttons.isEmpty() && buttons != QLatin1String("0"))
                control = QStringLiteral(" buttons ") + buttons;
            control += QStringLiteral(" control ") + ControlType(xml);
        }
        xml.skipCurrentElement();
    }
    game.applyInput(players + control + QStringLiteral(" )"));
}

void ReadChip(const QXmlStreamReader& xml, ListInfoGame& game)
{
    const QString type = AttributeText(xml, QLatin1String("type"));
    const QString name = AttributeText(xml, QLatin1String("name"));
    const QString clock = AttributeText(xml, QLatin1String("clock"));
    if (type == QLatin1String("cpu"))
        ListInfoGame::addChip(game.cpuList, name, clock);
    else if (type == QLatin1String("audio"))
        ListInfoGame::addChip(game.audioList, name, clock);
}

void ReadMachine(QXmlStreamReader& xml, ListInfoGame& game)
{
    game.setName = AttributeText(xml, QLatin1String("name"));
    bool haveDisplay = false;
    while (xml.readNextStartElement()) {
        const QStringView name = xml.name();
        if (name == QLatin1String("description")) {
            game.description = Untabbed(xml.readElementText()).remove(QLatin1Char('"'));
        } else if (name == QLatin1String("year")) {
            game.year = Untabbed(xml.readElementText());
        } else if (name == QLatin1String("manufacturer")) {
            game.manufacturer = Untabbed(xml.readElementText()).remove(QLatin1Char('"'));
        } else if (name == QLatin1String("input")) {
            ReadInput(xml, game);
        } else {
            if (name == QLatin1String("chip"))
                ReadChip(xml, game);
            else if (name == QLatin1String("display") && !haveDisplay) {
                haveDisplay = true; // the classic list described the first screen only
                game.applyVideo(VideoValue(xml));
            } else if (name == QLatin1String("driver"))
                game.playable = xml.attributes().value(QLatin1String("status")) == QLatin1String("good");
            xml.skipCurrentElement();
        }
    }
}

bool IsRunnableMachine(const QXmlStreamReader& xml)
{
    const auto attributes = xml.attributes();
    return attributes.value(QLatin1String("isdevice")) != QLatin1String("yes")
        && attributes.value(QLatin1String("runnable")) != QLatin1String("no");
}

} // namespace

bool ReadClassicListInfo(const QString& text, const GameHandler& onGame)
{
    qsizetype found = text.indexOf(kBlockStart);
    while (found >= 0) {
        const qsizetype after = ReadBlock(text, found + kBlockStart.size(), onGame);
        if (after < 0)
            return false;
        found = text.indexOf(kBlockStart, after);
    }
    return true;
}

bool ReadXmlListInfo(QIODevice& device, const GameHandler& onGame)
{
    QXmlStreamReader xml(&device);
    xml.setNamespaceProcessing(false); // MAME's list has none, and resolving them costs a tenth of the time
    if (!xml.readNextStartElement())
        return !xml.hasError();
    while (xml.readNextStartElement()) {
        const QStringView name = xml.name();
        // Lists before MAME 0.162 call their machines "game".
        if ((name == QLatin1String("machine") || name == QLatin1String("game")) && IsRunnableMachine(xml)) {
            ListInfoGame game;
            ReadMachine(xml, game);
            if (xml.hasError())
                break;
            onGame(game);
        } else {
            xml.skipCurrentElement();
        }
    }
    return !xml.hasError();
}

bool IsXmlListInfo(QIODevice& device)
{
    const QByteArray head = device.peek(256).trimmed();
    return head.startsWith('<') || head.startsWith("\xEF\xBB\xBF<");
}

} // namespace sorvane
