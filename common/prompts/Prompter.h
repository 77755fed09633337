#pragma once

#include <QString>
#include <optional>

namespace kavra {

// Message-box styles and answers keep the classic numeric values, because the
// language files and the catalogue logic are written against them.
namespace msgbox {
constexpr int OkOnly = 0;
constexpr int OkCancel = 1;
constexpr int RetryCancel = 5;
constexpr int YesNo = 4;
constexpr int YesNoCancel = 3;
constexpr int Critical = 16;
constexpr int Question = 32;
constexpr int Exclamation = 48;
constexpr int Information = 64;
constexpr int DefaultButton2 = 256;

constexpr int AnswerOk = 1;
constexpr int AnswerCancel = 2;
constexpr int AnswerAbort = 3;
constexpr int AnswerRetry = 4;
constexpr int AnswerIgnore = 5;
constexpr int AnswerYes = 6;
constexpr int AnswerNo = 7;
} // namespace msgbox

// One message shown to the user. `number` is the entry of the language's
// message file (0 for the few fixed texts); `text` is the final text to show.
struct PromptMessage {
    int number = 0;
    QString replacement;
    int style = msgbox::OkOnly;
    QString text;
    QString title;
};

// Everything the engine asks or tells the user goes through here, so that
// windows answer with dialogs and tests answer from a script.
class Prompter {
public:
    virtual ~Prompter() = default;

    // Shows a message box and returns one of the msgbox::Answer* values.
    virtual int showMessage(const PromptMessage& message) = 0;

    // Asks for one line of text; nullopt when the user cancels.
    virtual std::optional<QString> inputBox(const QString& prompt, const QString& title,
                                            const QString& defaultText) = 0;

    // Reports progress of a long operation; maximum 0 hides the display.
    virtual void progress(qint64 value, qint64 maximum, const QString& caption) = 0;

    // Lets pending window events run during long work; returns true when the
    // user asked to stop.
    virtual bool processEvents() = 0;
};

// A prompter for batch use: answers every question with its default button
// and shows nothing.
class SilentPrompter : public Prompter {
public:
    int showMessage(const PromptMessage& message) override;
    std::optional<QString> inputBox(const QString&, const QString&, const QString& defaultText) override
    {
        return defaultText;
    }
    void progress(qint64, qint64, const QString&) override {}
    bool processEvents() override { return false; }
};

} // namespace kavra
