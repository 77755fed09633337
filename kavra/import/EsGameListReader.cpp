/*
 * Reads a gamelist.xml of the EmulationStation family one <game> at a time. toNextGame() walks to
 * the next game under a top-level <gameList>, readGame() maps the known child elements through
 * kElements into an ImportedGame, and next() joins the two and turns an XML error, or a file with
 * no list at all, into a failure. Two flags persist across calls: whether the reader is inside a
 * list and whether it has seen one.
 */
#include "import/EsGameListReader.h"

#include "import/ImportValues.h"

namespace kavra {

namespace {

// The child elements of a game that are read, by the field each gives; the
// media elements of the family's lists (Batocera and others add to ES's
// image, thumbnail, marquee and video) by the kind of item each becomes.
enum class EsField {
    Path,
    Name,
    Description,
    Rating,
    ReleaseDate,
    Developer,
    Publisher,
    Genre,
    Players,
    Favorite,
    PlayCount,
    PlayTime,
    Media
};

// Media names also carry their kind, so several names share one: thumbnail, boxart and cover all
// give Box.
const struct EsElement {
    QLatin1StringView name;
    EsField field;
    ImportMediaKind kind = ImportMediaKind::Gameplay;
} kElements[] = {
    {QLatin1StringView("path"), EsField::Path},
    {QLatin1StringView("name"), EsField::Name},
    {QLatin1StringView("desc"), EsField::Description},
    {QLatin1StringView("rating"), EsField::Rating},
    {QLatin1StringView("releasedate"), EsField::ReleaseDate},
    {QLatin1StringView("developer"), EsField::Developer},
    {QLatin1StringView("publisher"), EsField::Publisher},
    {QLatin1StringView("genre"), EsField::Genre},
    {QLatin1StringView("players"), EsField::Players},
    {QLatin1StringView("favorite"), EsField::Favorite},
    {QLatin1StringView("playcount"), EsField::PlayCount},
    {QLatin1StringView("playtime"), EsField::PlayTime},
    {QLatin1StringView("image"), EsField::Media, ImportMediaKind::Gameplay},
    {QLatin1StringView("screenshot"), EsField::Media, ImportMediaKind::Gameplay},
    {QLatin1StringView("thumbnail"), EsField::Media, ImportMediaKind::Box},
    {QLatin1StringView("boxart"), EsField::Media, ImportMediaKind::Box},
    {QLatin1StringView("cover"), EsField::Media, ImportMediaKind::Box},
    {QLatin1StringView("marquee"), EsField::Media, ImportMediaKind::Marquee},
    {QLatin1StringView("wheel"), EsField::Media, ImportMediaKind::Marquee},
    {QLatin1StringView("titleshot"), EsField::Media, ImportMediaKind::Title},
    {QLatin1StringView("video"), EsField::Media, ImportMediaKind::Video},
};

const EsElement* ElementNamed(QStringView name)
{
    for (const EsElement& element : kElements) {
        // Matching is case-sensitive: "Image" is not read as "image".
        if (name.size() == element.name.size() && name == element.name)
            return &element;
    }
    return nullptr;
}

std::optional<qint64> WholeNumber(const QString& text)
{
    bool ok = false;
    // "12" gives 12, while "12.5" or a blank give no value, so the field is left alone.
    const qint64 number = text.trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(number) : std::nullopt;
}

// "thumbnail": "Thumbnail".
QString Caption(QLatin1StringView element)
{
    QString caption = element.toString();
    caption[0] = caption[0].toUpper();
    return caption;
}

bool IsTrue(QStringView text)
{
    // Only "true" in any case, or "1", counts; any other text still gives a value, false.
    return text.trimmed().compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 || text.trimmed() == u'1';
}

} // namespace

EsGameListReader::EsGameListReader(QIODevice& device, const QString& file)
    : GameListReader(file), m_xml(device, true)
{
    // The family's own readers take a stray "&" as written, and so do lists made by hand.
    m_xml.setLooseAmpersands(true);
}

bool EsGameListReader::toNextGame()
{
    // Games are <game> children of a top-level <gameList>; everything else
    // is stepped over, and the file is read to its end.
    while (m_xml.readNext() != SafeXmlReader::Invalid) {
        if (m_xml.tokenType() == SafeXmlReader::EndElement && m_xml.depth() == 0)
            m_inList = false;
        if (m_xml.tokenType() != SafeXmlReader::StartElement)
            continue;
        // A start at depth 1 is a top-level element: <gameList> opens a list, and any other, such
        // as ES-DE's option elements, is skipped whole.
        if (m_xml.depth() == 1) {
            m_inList = m_xml.name() == QLatin1String("gameList");
            m_sawList = m_sawList || m_inList;
            if (!m_inList)
                m_xml.skipCurrentElement();
        } else if (m_inList && m_xml.depth() == 2 && m_xml.name() == QLatin1String("game")) {
            // Returned with only its start tag read; readGame() reads the children.
            return true;
        } else {
            m_xml.skipCurrentElement();
        }
    }
    return false;
}

ImportedGame EsGameListReader::readGame()
{
    ImportedGame game;
    game.line = m_xml.lineNumber();
    // Comparing this count with the count after the game tells whether the game itself held a lone
    // "&".
    const qint64 ampersands = m_xml.loneAmpersands();
    QString developer;
    QString publisher;
    // A repeated element overwrites the earlier one's field, except media, where each one adds an
    // item.
    while (m_xml.readNextStartElement()) {
        // The rest is read past, never decoded.
        const EsElement* element = ElementNamed(m_xml.name());
        if (!element) {
            m_xml.skipCurrentElement();
            continue;
        }
        const QString text = m_xml.readElementText();
        switch (element->field) {
        case EsField::Path:
            game.path = text.trimmed();
            break;
        case EsField::Name:
            game.name = text;
            break;
        case EsField::Description:
            game.description = text.trimmed();
            break;
        case EsField::Rating:
            game.rating = FractionOf(text, 1);
            break;
        case EsField::ReleaseDate:
            game.year = YearOf(text);
            break;
        case EsField::Developer:
            developer = text;
            break;
        case EsField::Publisher:
            publisher = text;
            break;
        case EsField::Genre:
            game.genre = text;
            break;
        case EsField::Players:
            game.players = text;
            break;
        case EsField::Favorite:
            game.favourite = IsTrue(text);
            break;
        case EsField::PlayCount:
            game.playCount = WholeNumber(text);
            break;
        case EsField::PlayTime: // in seconds
            game.playSeconds = WholeNumber(text);
            break;
        case EsField::Media:
            if (!text.trimmed().isEmpty())
                game.media.append({element->kind, text.trimmed(), Caption(element->name)});
            break;
        }
    }
    // Developer and publisher are kept until the end so that their order in the file does not
    // matter.
    game.maker = developer.trimmed().isEmpty() ? publisher : developer;
    game.loneAmpersand = m_xml.loneAmpersands() > ampersands;
    return game;
}

bool EsGameListReader::next(ImportedGame& game)
{
    // An XML error is reported before a missing list; a readable list with no games ends without a
    // failure.
    if (failed() || !toNextGame()) {
        if (m_xml.hasError())
            fail(m_xml.lineNumber(), m_xml.errorString());
        else if (!m_sawList)
            fail(m_xml.lineNumber(), QStringLiteral("no <gameList> element: this is not a game list"));
        return false;
    }
    game = readGame();
    // An error inside a game makes next() answer false even though a game was read.
    if (m_xml.hasError()) {
        fail(m_xml.lineNumber(), m_xml.errorString());
        return false;
    }
    return true;
}

} // namespace kavra
