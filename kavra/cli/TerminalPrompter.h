#pragma once

#include "prompts/EventPump.h"
#include "prompts/Prompter.h"

#include <QElapsedTimer>
#include <QIODevice>

namespace kavra::cli {

// Tells the user on standard error: every message on one line, questions
// answered with their default button (or Yes with `answerYes`), and progress
// as one line redrawn in place, shown only on an interactive terminal.
class TerminalPrompter : public Prompter {
public:
    // `program` starts each line: the name of the program that speaks.
    TerminalPrompter(QIODevice& errors, bool interactive, QString program = QStringLiteral("kavra-cli"));

    // Both output streams are terminals; a pipe or a file gets no progress line.
    static bool StandardStreamsAreTerminals();

    bool answerYes = false;

    int showMessage(const PromptMessage& message) override;
    std::optional<QString> inputBox(const QString& prompt, const QString& title, const QString& defaultText) override;
    void progress(qint64 value, qint64 maximum, const QString& caption) override;
    bool processEvents() override;

    // Prints one line of its own (the program's name, ": " and the text, its
    // control characters escaped).
    void say(const QString& text);
    int messagesShown() const { return m_messagesShown; }

    // Line breaks of multi-line texts become blanks, other control characters
    // are escaped.
    static QString OneLine(const QString& text);
    // The progress line: caption, count and, with a known total, the percentage.
    static QString ProgressText(qint64 value, qint64 maximum, const QString& caption);

private:
    int answerFor(int style) const;
    void clearProgressLine();
    void write(const QString& text);

    QIODevice& m_errors;
    bool m_interactive;
    QString m_program;
    bool m_progressShown = false;
    QElapsedTimer m_sinceDrawn;
    EventPump m_events;
    int m_messagesShown = 0;
};

} // namespace kavra::cli
