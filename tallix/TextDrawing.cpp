#include "tallix/TextDrawing.h"

#include "tallix/TallixEnums.h"

#include <QFontMetrics>

#include <algorithm>
#include <limits>

namespace tallix {

namespace {
// Fonts a list draws its rows in: a few sizes, plain and bold.
constexpr size_t KeptFonts = 8;
// Shortened texts kept for a font: a list's labels, and the names of the rows
// in sight where the rows are narrow.
constexpr qsizetype KeptShortened = 512;
} // namespace

std::optional<int> TextFitting::Bound(const QFont& font, const QString& text)
{
    if (font.letterSpacing() != 0 || font.wordSpacing() != 0)
        return std::nullopt;
    const std::array<int, 256>* advances = nullptr;
    qint64 sum = 0;
    for (QChar ch : text) {
        // Control characters, C1 ones too, are laid out in ways of their own.
        const char16_t c = ch.unicode();
        if (c > 0xFF || c < 0x20 || (c >= 0x7F && c < 0xA0))
            return std::nullopt;
        if (!advances)
            advances = &kept(font).advances;
        sum += (*advances)[c] + 1;
    }
    return int(std::min<qint64>(sum, std::numeric_limits<int>::max() / 2));
}

QString TextFitting::Elided(const QFont& font, const QString& text, Qt::TextElideMode mode, int width, int flags)
{
    const std::optional<int> bound = Bound(font, text);
    if (bound && *bound <= width)
        return text;
    QHash<Shortened, QString>& shortened = kept(font).shortened;
    const Shortened key{text, int(mode), width, flags};
    if (const auto found = shortened.constFind(key); found != shortened.cend())
        return *found;
    if (shortened.size() >= KeptShortened)
        shortened.clear();
    return shortened.insert(key, QFontMetrics(font).elidedText(text, mode, width, flags)).value();
}

TextFitting::Font& TextFitting::kept(const QFont& font)
{
    for (Font& known : m_fonts) {
        if (known.font == font)
            return known;
    }
    if (m_fonts.size() >= KeptFonts)
        m_fonts.erase(m_fonts.begin());
    Font made{font, {}, {}};
    const QFontMetrics metrics(font);
    for (int ch = 0; ch < 256; ++ch)
        made.advances[size_t(ch)] = metrics.horizontalAdvance(QChar(ch));
    m_fonts.push_back(std::move(made));
    return m_fonts.back();
}

int TextDrawing::qtFlags(qint32 flags)
{
    int qt = 0;
    if (flags & cdtfCenter)
        qt |= Qt::AlignHCenter;
    else if (flags & cdtfRight)
        qt |= Qt::AlignRight;
    else
        qt |= Qt::AlignLeft;
    const bool singleLine = flags & cdtfSingleLine;
    // Vertical placement applies to single lines only; a block starts at the top.
    if (singleLine && (flags & cdtfBottom))
        qt |= Qt::AlignBottom;
    else if (singleLine && (flags & cdtfVCenter))
        qt |= Qt::AlignVCenter;
    else
        qt |= Qt::AlignTop;
    if (singleLine)
        qt |= Qt::TextSingleLine;
    else if (flags & cdtfWordBreak)
        qt |= Qt::TextWordWrap;
    if (flags & cdtfExpandTabs)
        qt |= Qt::TextExpandTabs;
    if (!(flags & cdtfNoPrefix))
        qt |= Qt::TextShowMnemonic;
    if (flags & cdtfNoClip)
        qt |= Qt::TextDontClip;
    return qt;
}

QString TextDrawing::shownText(const QFont& font, const QRect& rect, const QString& text, qint32 flags,
                               TextFitting* fitting)
{
    if (!(flags & (cdtfEndEllipsis | cdtfPathEllipsis | cdtfWorldEllipsis)))
        return text;
    const Qt::TextElideMode mode = (flags & cdtfPathEllipsis) ? Qt::ElideMiddle : Qt::ElideRight;
    const int textFlags = (flags & cdtfNoPrefix) ? 0 : Qt::TextShowMnemonic;
    // Laying a text out to find whether it fits costs about what drawing it does.
    if (fitting)
        return fitting->Elided(font, text, mode, rect.width(), textFlags);
    return QFontMetrics(font).elidedText(text, mode, rect.width(), textFlags);
}

QRect TextDrawing::Measure(const QFont& font, const QRect& rect, const QString& text, qint32 flags,
                           TextFitting* fitting)
{
    const QFontMetrics metrics(font);
    const QRect bounds = metrics.boundingRect(rect, qtFlags(flags) & ~(Qt::AlignVCenter | Qt::AlignBottom),
                                              shownText(font, rect, text, flags, fitting));
    return QRect(rect.left(), rect.top(), bounds.width(), qMax(bounds.height(), metrics.height()));
}

void TextDrawing::Draw(QPainter& dest, const QRect& rect, const QString& text, qint32 flags, TextFitting* fitting)
{
    if (flags & cdtfCalcRect)
        return;
    dest.drawText(rect, qtFlags(flags), shownText(dest.font(), rect, text, flags, fitting));
}

} // namespace tallix
