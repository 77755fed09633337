#include "windows/shared/DialogButtons.h"

#include <QBoxLayout>
#include <QDialog>
#include <QFontMetrics>
#include <QPushButton>

namespace kavra {

DialogButtons DialogButtons::AddTo(QBoxLayout* layout, QDialog* dialog, const QString& okName,
                                   const QString& cancelName)
{
    DialogButtons buttons;
    buttons.ok = new QPushButton(QStringLiteral("&OK"), dialog);
    buttons.ok->setObjectName(okName);
    buttons.ok->setDefault(true);
    buttons.cancel = new QPushButton(QStringLiteral("&Cancel"), dialog);
    buttons.cancel->setObjectName(cancelName);
    buttons.cancel->setAutoDefault(false);
    QObject::connect(buttons.cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    for (QPushButton* button : {buttons.ok, buttons.cancel})
        button->setMinimumWidth(89); // 1335 twips
    layout->addLayout(Row({buttons.ok, buttons.cancel}));
    return buttons;
}

QHBoxLayout* DialogButtons::Row(std::initializer_list<QPushButton*> buttons)
{
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    for (QPushButton* button : buttons)
        row->addWidget(button);
    return row;
}

QPushButton* DialogButtons::Browse(QWidget* parent, const QString& name)
{
    auto* button = new QPushButton(QStringLiteral("..."), parent);
    button->setObjectName(name);
    button->setAutoDefault(false);
    const QFontMetrics metrics(button->font());
    button->setFixedWidth(metrics.horizontalAdvance(QStringLiteral("...")) + 2 * metrics.height());
    return button;
}

} // namespace kavra
