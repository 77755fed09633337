#include "windows/shared/QtPrompter.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>

namespace kavra {

namespace {

struct ButtonAnswer {
    QMessageBox::StandardButton button;
    int answer;
};

QList<ButtonAnswer> ButtonsOf(int style)
{
    switch (style & 7) {
    case msgbox::OkCancel:
        return {{QMessageBox::Ok, msgbox::AnswerOk}, {QMessageBox::Cancel, msgbox::AnswerCancel}};
    case msgbox::YesNoCancel:
        return {{QMessageBox::Yes, msgbox::AnswerYes},
                {QMessageBox::No, msgbox::AnswerNo},
                {QMessageBox::Cancel, msgbox::AnswerCancel}};
    case msgbox::YesNo:
        return {{QMessageBox::Yes, msgbox::AnswerYes}, {QMessageBox::No, msgbox::AnswerNo}};
    case msgbox::RetryCancel:
        return {{QMessageBox::Retry, msgbox::AnswerRetry}, {QMessageBox::Cancel, msgbox::AnswerCancel}};
    default:
        return {{QMessageBox::Ok, msgbox::AnswerOk}};
    }
}

QMessageBox::Icon IconOf(int style)
{
    switch (style & 0x70) {
    case msgbox::Critical:
        return QMessageBox::Critical;
    case msgbox::Question:
        return QMessageBox::Question;
    case msgbox::Exclamation:
        return QMessageBox::Warning;
    case msgbox::Information:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

} // namespace

int QtPrompter::showMessage(const PromptMessage& message)
{
    const QList<ButtonAnswer> buttons = ButtonsOf(message.style);
    const int defaultIndex = (message.style & msgbox::DefaultButton2) && buttons.size() > 1 ? 1 : 0;
    const QString title = message.title.isEmpty() ? QStringLiteral("Kavra") : message.title;
    QApplication::restoreOverrideCursor();
    if (m_shower) {
        QStringList labels;
        // The buttons' texts as Qt's own boxes give them, in the language chosen.
        QDialogButtonBox texts;
        for (const ButtonAnswer& entry : buttons)
            labels.append(texts.addButton(QDialogButtonBox::StandardButton(int(entry.button)))->text().remove(u'&'));
        return buttons.value(m_shower(title, message.text, labels, defaultIndex), buttons.last()).answer;
    }
    QMessageBox box(IconOf(message.style), title, message.text, QMessageBox::NoButton, m_parent);
    for (const ButtonAnswer& entry : buttons)
        box.addButton(entry.button);
    box.setDefaultButton(buttons[defaultIndex].button);
    const int clicked = box.exec();
    for (const ButtonAnswer& entry : buttons) {
        if (entry.button == clicked)
            return entry.answer;
    }
    // Closing the box counts as its last button (No or Cancel), as Escape does.
    return buttons.last().answer;
}

std::optional<QString> QtPrompter::inputBox(const QString& prompt, const QString& title,
                                            const QString& defaultText)
{
    // On the TV nothing can be typed: the text is shown, to take as it is or not.
    if (m_shower) {
        PromptMessage message;
        message.style = msgbox::OkCancel;
        message.title = title;
        message.text = prompt + QStringLiteral("\n\n") + defaultText;
        if (showMessage(message) != msgbox::AnswerOk)
            return std::nullopt;
        return defaultText;
    }
    bool accepted = false;
    const QString text = QInputDialog::getText(m_parent, title, prompt, QLineEdit::Normal, defaultText, &accepted);
    if (!accepted)
        return std::nullopt;
    return text;
}

void QtPrompter::progress(qint64 value, qint64 maximum, const QString& caption)
{
    if (m_sink)
        m_sink(value, maximum, caption);
}

bool QtPrompter::processEvents()
{
    m_events.Pump();
    return m_stop && m_stop();
}

} // namespace kavra
