#pragma once

#include <velmar/MultiItemEdit.h>

namespace kavra {

class Prompter;

// The multi-item editor asking its questions (the value to add or change,
// whether to remove an entry) through the program's prompter, like every
// other question Kavra asks.
class PromptedMultiItemEdit : public velmar::MultiItemEdit {
    Q_OBJECT
public:
    explicit PromptedMultiItemEdit(Prompter& prompter, QWidget* parent = nullptr);

protected:
    QString AskValue(const QString& prompt, const QString& defaultValue) override;
    bool ConfirmRemove(const QString& message) override;

private:
    Prompter& m_prompter;
};

} // namespace kavra
