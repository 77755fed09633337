#pragma once

#include "localisation/Message.h"
#include "support/ScriptedPrompter.h"

#include <QList>
#include <ostream>

namespace kavra {

// Failures name the message, not its position.
inline void PrintTo(Message message, std::ostream* out)
{
    const std::string_view name = MessageName(message);
    if (name.empty())
        *out << "message " << static_cast<int>(message);
    else
        *out << "Message::" << name;
}

namespace test {

// The language-file messages the prompter was shown, in order.
inline QList<Message> MessagesShown(const ScriptedPrompter& prompter)
{
    QList<Message> shown;
    for (const PromptMessage& message : prompter.messages)
        shown.append(static_cast<Message>(message.number));
    return shown;
}

} // namespace test
} // namespace kavra
