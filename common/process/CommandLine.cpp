#include "process/CommandLine.h"

#include <utility>

namespace kavra {

namespace {

bool IsBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r');
}

bool EscapableInDoubleQuotes(QChar c)
{
    return c == QLatin1Char('$') || c == QLatin1Char('`') || c == QLatin1Char('"') || c == QLatin1Char('\\')
        || c == QLatin1Char('\n');
}

} // namespace

QStringList SplitCommandLine(const QString& commandLine)
{
    enum class Quote { None, Single, Double };
    QStringList words;
    QString word;
    bool inWord = false; // distinguishes an empty quoted word from no word
    Quote quote = Quote::None;
    const qsizetype size = commandLine.size();
    for (qsizetype i = 0; i < size; ++i) {
        const QChar c = commandLine[i];
        const bool hasNext = i + 1 < size;
        if (quote == Quote::Single) {
            if (c == QLatin1Char('\''))
                quote = Quote::None;
            else
                word += c;
        } else if (quote == Quote::Double) {
            if (c == QLatin1Char('"'))
                quote = Quote::None;
            else if (c == QLatin1Char('\\') && hasNext && EscapableInDoubleQuotes(commandLine[i + 1])) {
                if (commandLine[++i] != QLatin1Char('\n'))
                    word += commandLine[i];
            } else
                word += c;
        } else if (IsBlank(c)) {
            if (inWord)
                words.append(std::exchange(word, QString()));
            inWord = false;
        } else if (c == QLatin1Char('\\') && hasNext && commandLine[i + 1] == QLatin1Char('\n')) {
            ++i; // line continuation
        } else {
            inWord = true;
            if (c == QLatin1Char('\''))
                quote = Quote::Single;
            else if (c == QLatin1Char('"'))
                quote = Quote::Double;
            else if (c == QLatin1Char('\\') && hasNext)
                word += commandLine[++i];
            else
                word += c;
        }
    }
    if (inWord)
        words.append(word);
    return words;
}

} // namespace kavra
