#include "windows/main/EmptyListGuide.h"

#include "windows/shared/LiteralCaption.h"

#include <QCommandLinkButton>
#include <QLabel>
#include <QVBoxLayout>

namespace kavra {

EmptyListGuide::EmptyListGuide(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("EmptyListGuide"));
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Base);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(12, 12, 12, 12);
    m_heading = new QLabel(this);
    m_heading->setObjectName(QStringLiteral("lblGuide"));
    m_heading->setWordWrap(true);
    m_heading->setTextFormat(Qt::PlainText);
    QFont bold = m_heading->font();
    bold.setBold(true);
    m_heading->setFont(bold);
    outer->addWidget(m_heading);
    m_column = new QVBoxLayout;
    m_column->setSpacing(2);
    outer->addLayout(m_column);
    outer->addStretch(1);
}

void EmptyListGuide::Show(const QString& heading, const QList<Entry>& entries)
{
    m_heading->setText(heading);
    qDeleteAll(m_buttons);
    m_buttons.clear();
    for (const Entry& entry : entries) {
        auto* button = new QCommandLinkButton(LiteralCaption(entry.text), this);
        button->setObjectName(entry.name);
        // Enter acts on the entry that has the keys, as Space does.
        button->setAutoDefault(true);
        connect(button, &QPushButton::clicked, this, entry.act);
        m_column->addWidget(button);
        m_buttons.append(button);
    }
    // The keys go from the heading's pane down the entries, in order.
    for (qsizetype i = 1; i < m_buttons.size(); ++i)
        setTabOrder(m_buttons[i - 1], m_buttons[i]);
}

QString EmptyListGuide::Heading() const
{
    return m_heading->text();
}

} // namespace kavra
