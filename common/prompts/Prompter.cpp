#include "prompts/Prompter.h"

namespace kavra {

int SilentPrompter::showMessage(const PromptMessage& message)
{
    const int buttons = message.style & 7;
    const bool secondIsDefault = (message.style & msgbox::DefaultButton2) != 0;
    switch (buttons) {
    case msgbox::OkCancel:
        return secondIsDefault ? msgbox::AnswerCancel : msgbox::AnswerOk;
    case msgbox::YesNoCancel:
    case msgbox::YesNo:
        return secondIsDefault ? msgbox::AnswerNo : msgbox::AnswerYes;
    case msgbox::RetryCancel:
        return msgbox::AnswerCancel;
    default:
        return msgbox::AnswerOk;
    }
}

} // namespace kavra
