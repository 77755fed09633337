#pragma once

#include <velmar/MultiItemEdit.h>

#include <functional>

namespace kavra {

class Prompter;

// The multi-item editor asking its questions (the value to add or change,
// whether to remove an entry) through the program's prompter, like every
// other question Kavra asks.
class PromptedMultiItemEdit : public velmar::MultiItemEdit {
    Q_OBJECT
public:
    explicit PromptedMultiItemEdit(Prompter& prompter, QWidget* parent = nullptr);

    // Asked about every value typed (with the entry it replaces, empty when
    // it is added): false refuses it (the check says why) and asks again.
    using ValueCheck = std::function<bool(const QString& value, const QString& replaced)>;
    void SetValueCheck(ValueCheck check) { m_check = std::move(check); }

protected:
    QString AskValue(const QString& prompt, const QString& defaultValue) override;
    bool ConfirmRemove(const QString& message) override;

private:
    Prompter& m_prompter;
    ValueCheck m_check;
};

} // namespace kavra
