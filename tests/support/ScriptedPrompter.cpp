#include "support/ScriptedPrompter.h"

namespace kavra::test {

int ScriptedPrompter::showMessage(const PromptMessage& message)
{
    messages.append(message);
    if (answers.empty())
        return defaultAnswer;
    const int result = answers.front();
    answers.pop_front();
    return result;
}

std::optional<QString> ScriptedPrompter::inputBox(const QString& prompt, const QString&,
                                                  const QString& defaultText)
{
    inputPrompts.append(prompt);
    if (inputs.isEmpty())
        return defaultText;
    return inputs.takeFirst();
}

void ScriptedPrompter::progress(qint64 value, qint64 maximum, const QString& caption)
{
    progressCalls.append({value, maximum, caption});
}

bool ScriptedPrompter::processEvents()
{
    ++eventCalls;
    return (stopAfterEvents >= 0 && eventCalls >= stopAfterEvents) || (stopWhen && stopWhen());
}

QList<int> ScriptedPrompter::messageNumbers() const
{
    QList<int> numbers;
    for (const auto& m : messages)
        numbers.append(m.number);
    return numbers;
}

} // namespace kavra::test
