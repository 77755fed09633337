#include "text/TextTokens.h"

#include <QRegularExpression>

namespace kavra {

QString TakeToken(QString& text, const QString& separator)
{
    const qsizetype at = separator.isEmpty() ? -1 : text.indexOf(separator);
    if (at < 0) {
        QString all;
        all.swap(text);
        return all;
    }
    QString token = text.left(at);
    text.remove(0, at + separator.size());
    return token;
}

QString TextAfter(const QString& text, const QString& find)
{
    const qsizetype at = text.indexOf(find);
    return at < 0 ? QString() : text.mid(at + find.size());
}

QString UpToNul(const QString& text)
{
    const qsizetype at = text.indexOf(QChar(0));
    return at < 0 ? text : text.left(at);
}

void ReplaceApostrophes(QString& text)
{
    text.replace(QLatin1Char('\''), QLatin1Char('_'));
}

namespace {

bool IsBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\r') || c == QLatin1Char('\n');
}

// The bracket that closes `c`, or a null character when `c` opens none.
QChar ClosingBracket(QChar c)
{
    switch (c.unicode()) {
    case '(': return QLatin1Char(')');
    case '[': return QLatin1Char(']');
    case '{': return QLatin1Char('}');
    default: return QChar();
    }
}

bool HasLowerOutsideBrackets(const QString& text)
{
    QChar closing;
    for (const QChar c : text) {
        if (!closing.isNull())
            closing = c == closing ? QChar() : closing;
        else if (!ClosingBracket(c).isNull())
            closing = ClosingBracket(c);
        else if (c.isLower())
            return true;
    }
    return false;
}

bool InCapitals(QStringView word)
{
    bool upper = false;
    for (const QChar c : word) {
        if (c.isLower())
            return false;
        upper = upper || c.isUpper();
    }
    return upper;
}

// II, IV, XIII: the numbers of sequels.
bool IsRomanNumeral(QStringView word)
{
    static const QRegularExpression numeral(QStringLiteral("^X{0,3}(IX|IV|V?I{0,3})$"));
    return !word.isEmpty() && numeral.match(word.toString()).hasMatch();
}

} // namespace

QString ProperCase(QString text)
{
    // By value: a caller that hands over its text spares a copy.
    QString result = std::move(text);
    // A name written in capitals throughout says nothing about its acronyms:
    // then only numerals keep theirs.
    const bool mixedCase = HasLowerOutsideBrackets(result);
    const qsizetype size = result.size();
    qsizetype at = 0;
    while (at < size) {
        const QChar closing = ClosingBracket(result[at]);
        if (!closing.isNull()) {
            // Tags such as "(USA)" or "[!]" stay as they are written.
            const qsizetype end = result.indexOf(closing, at + 1);
            at = end < 0 ? size : end + 1;
            continue;
        }
        if (IsBlank(result[at])) {
            ++at;
            continue;
        }
        qsizetype end = at;
        while (end < size && !IsBlank(result[end]) && ClosingBracket(result[end]).isNull())
            ++end;
        const QStringView word = QStringView(result).mid(at, end - at);
        const bool keep = InCapitals(word) && (mixedCase || IsRomanNumeral(word));
        if (!keep) {
            result[at] = result[at].toUpper();
            for (qsizetype i = at + 1; i < end; ++i)
                result[i] = result[i].toLower();
        }
        at = end;
    }
    return result;
}

} // namespace kavra
