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
    return m_prompter.inputBox(prompt, window()->windowTitle(), defaultValue).value_or(QString());
}

bool PromptedMultiItemEdit::ConfirmRemove(const QString& message)
{
    PromptMessage question;
    question.style = msgbox::YesNo | msgbox::Question;
    question.text = message;
    return m_prompter.showMessage(question) == msgbox::AnswerYes;
}

} // namespace kavra
