#include "TerminalPrompter.h"

#include "InterruptGuard.h"
#include "PrintableText.h"

#include <QRegularExpression>

#include <cstdio>
#include <unistd.h>

namespace kavra::cli {

namespace {

// Redrawing faster than this only costs time on long scans.
constexpr qint64 kRedrawMilliseconds = 100;

QString AnswerName(int answer)
{
    switch (answer) {
    case msgbox::AnswerYes:
        return QStringLiteral("Yes");
    case msgbox::AnswerNo:
        return QStringLiteral("No");
    case msgbox::AnswerCancel:
        return QStringLiteral("Cancel");
    case msgbox::AnswerRetry:
        return QStringLiteral("Retry");
    default:
        return QStringLiteral("OK");
    }
}

bool IsQuestion(int style)
{
    return (style & 7) != msgbox::OkOnly;
}

} // namespace

TerminalPrompter::TerminalPrompter(QIODevice& errors, bool interactive, QString program)
    : m_errors(errors), m_interactive(interactive), m_program(std::move(program))
{
}

bool TerminalPrompter::StandardStreamsAreTerminals()
{
    return isatty(fileno(stdout)) && isatty(fileno(stderr));
}

QString TerminalPrompter::OneLine(const QString& text)
{
    static const QRegularExpression breaks(QStringLiteral("\\s*[\\r\\n]+\\s*"));
    return PrintableText(QString(text).replace(breaks, QStringLiteral(" ")).trimmed());
}

QString TerminalPrompter::ProgressText(qint64 value, qint64 maximum, const QString& caption)
{
    QString text = OneLine(caption);
    if (!text.isEmpty())
        text += u' ';
    if (maximum > 0)
        return text + QStringLiteral("%1/%2 (%3%)").arg(value).arg(maximum).arg(value * 100 / maximum);
    return text + QString::number(value);
}

int TerminalPrompter::answerFor(int style) const
{
    const int buttons = style & 7;
    // Retry would ask for the same disk again and again; nobody is there to insert it.
    if (!answerYes || buttons == msgbox::RetryCancel)
        return SilentPrompter().showMessage(PromptMessage{0, {}, style, {}, {}});
    if (buttons == msgbox::YesNo || buttons == msgbox::YesNoCancel)
        return msgbox::AnswerYes;
    return msgbox::AnswerOk;
}

int TerminalPrompter::showMessage(const PromptMessage& message)
{
    QString text = OneLine(message.text);
    if (text.isEmpty())
        text = QStringLiteral("message %1").arg(message.number);
    // A text without the replacement (a missing language text) still names its subject.
    if (!message.replacement.isEmpty() && !text.contains(message.replacement))
        text += QStringLiteral(": ") + message.replacement;
    const int answer = answerFor(message.style);
    if (IsQuestion(message.style))
        text += QStringLiteral(" [") + AnswerName(answer) + u']';
    say(text);
    ++m_messagesShown;
    return answer;
}

std::optional<QString> TerminalPrompter::inputBox(const QString&, const QString&, const QString& defaultText)
{
    return defaultText;
}

void TerminalPrompter::progress(qint64 value, qint64 maximum, const QString& caption)
{
    if (!m_interactive)
        return;
    if (maximum == 0) {
        clearProgressLine();
        return;
    }
    const bool last = maximum > 0 && value >= maximum;
    if (m_progressShown && !last && m_sinceDrawn.isValid() && m_sinceDrawn.elapsed() < kRedrawMilliseconds)
        return;
    write(QStringLiteral("\r") + ProgressText(value, maximum, caption) + QStringLiteral("\x1b[K"));
    m_progressShown = true;
    m_sinceDrawn.start();
}

bool TerminalPrompter::processEvents()
{
    m_events.Pump();
    return InterruptGuard::Requested();
}

void TerminalPrompter::say(const QString& text)
{
    clearProgressLine();
    // One line whatever it names: a line break in a file name shows as \n.
    write(m_program + QStringLiteral(": ") + PrintableText(text) + u'\n');
}

void TerminalPrompter::clearProgressLine()
{
    if (!m_progressShown)
        return;
    write(QStringLiteral("\r\x1b[K"));
    m_progressShown = false;
}

void TerminalPrompter::write(const QString& text)
{
    m_errors.write(text.toUtf8());
}

} // namespace kavra::cli
