#include "localisation/clsLocaliser.h"

#include "files/TextFile.h"
#include "prompts/Prompter.h"

#include <QDir>
#include <optional>

namespace kavra {

namespace {

// A language file's lines up to the first empty one; nullopt when unreadable.
std::optional<QStringList> ReadLanguageLines(const QString& path)
{
    bool ok = false;
    QStringList lines = ReadLines(path, &ok);
    if (!ok)
        return std::nullopt;
    const qsizetype firstEmpty = lines.indexOf(QString());
    if (firstEmpty >= 0)
        lines.resize(firstEmpty);
    return lines;
}

// The three-digit number in characters 4 to 6; nullopt marks a comment line.
std::optional<int> LineNumber(const QString& line)
{
    if (line.size() < 6)
        return std::nullopt;
    int number = 0;
    for (qsizetype i = 3; i < 6; ++i) {
        if (line[i] < u'0' || line[i] > u'9')
            return std::nullopt;
        number = number * 10 + (line[i].unicode() - u'0');
    }
    return number;
}

// The text from character 8 on.
QString LineText(const QString& line)
{
    return line.mid(7);
}

QString TrimStart(const QString& text)
{
    qsizetype start = 0;
    while (start < text.size() && text[start] == u' ')
        ++start;
    return text.mid(start);
}

struct ControlTextLine {
    QString form;
    QString control;
    quint8 index = 0;
    QChar kind;
    QString text;
};

// "window.control.index.kind:text"; nullopt when the line is malformed.
std::optional<ControlTextLine> ParseControlTextLine(const QString& line)
{
    const qsizetype dot1 = line.indexOf(u'.');
    const qsizetype dot2 = dot1 < 0 ? -1 : line.indexOf(u'.', dot1 + 1);
    const qsizetype dot3 = dot2 < 0 ? -1 : line.indexOf(u'.', dot2 + 1);
    const qsizetype colon = dot3 < 0 ? -1 : line.indexOf(u':', dot3 + 1);
    if (colon < 0)
        return std::nullopt;
    bool ok = false;
    const int index = line.mid(dot2 + 1, dot3 - dot2 - 1).toInt(&ok);
    if (!ok || index < 0 || index > 255)
        return std::nullopt;
    const QString kind = line.mid(dot3 + 1, colon - dot3 - 1);
    return ControlTextLine{line.left(dot1), line.mid(dot1 + 1, dot2 - dot1 - 1), quint8(index),
                           kind.size() == 1 ? kind[0] : QChar(), TrimStart(line.mid(colon + 1))};
}

} // namespace

clsLocaliser::clsLocaliser(Prompter& prompter, QString languageFolder)
    : m_prompter(prompter), m_languageFolder(std::move(languageFolder))
{
}

QString clsLocaliser::LanguageFile(const char* name) const
{
    return QDir(m_languageFolder).filePath(QString::fromLatin1(name));
}

void clsLocaliser::ReportControlTextError()
{
    m_prompter.showMessage(PromptMessage{0, QString(), msgbox::Critical,
                                         QString::fromLatin1(ControlTextError),
                                         QString::fromLatin1(ApplicationTitle)});
}

bool clsLocaliser::LoadControlText()
{
    m_controlTexts = {ControlTextEntry{}};
    const auto lines = ReadLanguageLines(LanguageFile(ControlTextFile));
    if (!lines)
        return false;
    bool first = true;
    bool previousWasCaption = false;
    for (const QString& text : *lines) {
        const auto line = ParseControlTextLine(text);
        if (!line)
            return false;
        if (line->kind != u'C' && line->kind != u'T') {
            ReportControlTextError();
            continue;
        }
        // A tooltip line, or any line after a caption, starts the next entry.
        if (!first && (line->kind == u'T' || previousWasCaption))
            m_controlTexts.append(ControlTextEntry{});
        first = false;
        previousWasCaption = line->kind == u'C';
        ControlTextEntry& entry = m_controlTexts.last();
        entry.strFormName = line->form;
        entry.strControlName = line->control;
        entry.bytIndex = line->index;
        (previousWasCaption ? entry.strCaption : entry.strToolTip) = line->text;
    }
    return true;
}

bool clsLocaliser::LoadMessagesFromResource(const QString& pstrFileName)
{
    m_messages.clear();
    const auto lines = ReadLanguageLines(pstrFileName.isEmpty() ? LanguageFile(MessageFile) : pstrFileName);
    if (!lines)
        return false;
    int current = 0;
    bool hasText = false;
    for (const QString& line : *lines) {
        const auto number = LineNumber(line);
        if (!number)
            continue;
        if (*number != current) {
            if (*number > 255 || m_messages.size() >= 255)
                return false;
            m_messages.append(MessageRecord{quint8(*number), QString(), QString()});
            current = *number;
            hasText = false;
        }
        const QString kind = line.left(3);
        if (kind != QLatin1String("MSG") && kind != QLatin1String("MST"))
            continue;
        if (m_messages.isEmpty())
            return false; // the first message carried the number 000
        MessageRecord& message = m_messages.last();
        if (kind == QLatin1String("MST")) {
            message.strTitle = LineText(line);
            continue;
        }
        message.strText = hasText ? message.strText + QStringLiteral("\r\n") + LineText(line) : LineText(line);
        hasText = true;
    }
    return true;
}

bool clsLocaliser::LoadPreceduralTextFromResource()
{
    m_runtimeTexts = {QString()};
    const auto lines = ReadLanguageLines(LanguageFile(RuntimeTextFile));
    if (!lines)
        return false;
    int current = 0;
    bool first = true;
    for (const QString& line : *lines) {
        const auto number = LineNumber(line);
        if (!number)
            continue;
        if (*number == current) {
            if (first)
                return false; // the first text carried the number 000
            m_runtimeTexts.last() += QStringLiteral("\r\n") + LineText(line);
            continue;
        }
        if (first)
            m_runtimeTexts.last() = LineText(line);
        else
            m_runtimeTexts.append(LineText(line));
        first = false;
        current = *number;
    }
    return true;
}

QString clsLocaliser::RuntimeTextItem(qint32 index) const
{
    return m_runtimeTexts.value(index);
}

int clsLocaliser::DisplayMessage(Message message, const QString& pstrReplacementString, int pintOptions,
                                 const QString& detail)
{
    const int pbytMessageIdentifier = static_cast<int>(message);
    const QString below = detail.isEmpty() ? QString() : QStringLiteral("\n\n") + detail;
    if (pbytMessageIdentifier < 0 || pbytMessageIdentifier >= m_messages.size()) {
        m_prompter.showMessage(PromptMessage{0, pstrReplacementString, msgbox::Critical,
                                             QString::fromLatin1(OutOfDateMessage) + below,
                                             QString::fromLatin1(ApplicationTitle)});
        return 0;
    }
    const MessageRecord& record = m_messages[pbytMessageIdentifier];
    const QString title = record.strTitle.isEmpty()
                              ? QString::fromLatin1(ApplicationTitle)
                              : ReplaceMarkers(record.strTitle, pstrReplacementString);
    const QString text = pstrReplacementString.isEmpty()
                             ? record.strText
                             : ReplaceMarkers(record.strText, pstrReplacementString);
    return m_prompter.showMessage(
        PromptMessage{pbytMessageIdentifier, pstrReplacementString, pintOptions, text + below, title});
}

const ControlTextEntry* clsLocaliser::FindControlText(const QString& formName, const QString& controlName,
                                                      int index) const
{
    for (const ControlTextEntry& entry : m_controlTexts) {
        if (entry.bytIndex == index && entry.strFormName == formName && entry.strControlName == controlName)
            return &entry;
    }
    return nullptr;
}

QString clsLocaliser::ReplaceMarkers(const QString& text, const QString& replacement)
{
    static const QString open = QStringLiteral("[#!");
    static const QString close = QStringLiteral("!#]");
    QString result = text;
    qsizetype from = 0;
    for (;;) {
        const qsizetype start = result.indexOf(open, from);
        const qsizetype end = start < 0 ? -1 : result.indexOf(close, start + open.size());
        if (end < 0)
            return result;
        result.replace(start, end + close.size() - start, replacement);
        from = start + replacement.size();
    }
}

} // namespace kavra
