#include "windows/shared/PromptedMultiItemEdit.h"

#include "prompts/Prompter.h"

namespace kavra {

PromptedMultiItemEdit::PromptedMultiItemEdit(Prompter& prompter, QWidget* parent)
    : velmar::MultiItemEdit(parent)
    , m_prompter(prompter)
{
}

QString PromptedMultiItemEdit::AskValue(const QString& prompt, const QString& defaultValue)
{
    QString value = defaultValue;
    for (;;) {
        const std::optional<QString> typed = m_prompter.inputBox(prompt, window()->windowTitle(), value);
        if (!typed)
            return QString();
        value = *typed;
        // An unchanged entry and an empty answer change nothing: no need to check.
        if (value.isEmpty() || value == defaultValue || !m_check || m_check(value, defaultValue))
            return value;
    }
}

bool PromptedMultiItemEdit::ConfirmRemove(const QString& message)
{
    PromptMessage question;
    question.style = msgbox::YesNo | msgbox::Question | msgbox::DefaultButton2;
    question.text = message;
    return m_prompter.showMessage(question) == msgbox::AnswerYes;
}

} // namespace kavra
