#pragma once

#include "prompts/Prompter.h"

#include <QList>
#include <QStringList>
#include <deque>
#include <functional>

namespace kavra::test {

// Records every call and answers from a script. An unscripted question gets
// `defaultAnswer`, so tests state only the answers they care about.
class ScriptedPrompter : public Prompter {
public:
    struct Progress {
        qint64 value;
        qint64 maximum;
        QString caption;
    };

    int showMessage(const PromptMessage& message) override;
    std::optional<QString> inputBox(const QString& prompt, const QString& title,
                                    const QString& defaultText) override;
    void progress(qint64 value, qint64 maximum, const QString& caption) override;
    bool processEvents() override;

    // Script.
    void answer(int msgboxAnswer) { answers.push_back(msgboxAnswer); }
    void input(std::optional<QString> text) { inputs.push_back(std::move(text)); }
    int defaultAnswer = msgbox::AnswerOk;
    int stopAfterEvents = -1; // processEvents() returns true once this many calls were made
    std::function<bool()> stopWhen; // or once this holds

    // Record.
    QList<PromptMessage> messages;
    QStringList inputPrompts;
    QList<Progress> progressCalls;
    int eventCalls = 0;

    QList<int> messageNumbers() const;

private:
    std::deque<int> answers;
    QList<std::optional<QString>> inputs;
};

} // namespace kavra::test
