#include "windows/shared/NumericTextBox.h"

#include "emulators/NumericTextFilter.h"

#include <QLineEdit>

namespace kavra {

void NumericTextBox::Attach(QLineEdit* box, std::function<bool()> allowDecimalPoint)
{
    QObject::connect(box, &QLineEdit::textEdited, box, [box, allow = std::move(allowDecimalPoint)](const QString& text) {
        const NumericTextFilter::Result filtered = NumericTextFilter::Filter(text, box->cursorPosition(), allow());
        if (!filtered.changed)
            return;
        box->setText(filtered.text);
        box->setCursorPosition(filtered.caret);
    });
}

} // namespace kavra
