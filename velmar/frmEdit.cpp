#include "velmar/frmEdit.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace velmar {

frmEdit::frmEdit(QWidget* parent)
    : QDialog(parent)
    , m_caption(new QLabel(this))
    , m_input(new QLineEdit(this))
    , m_ok(new QPushButton(tr("OK"), this))
{
    setObjectName(QStringLiteral("frmEdit"));
    m_caption->setObjectName(QStringLiteral("lblCaption"));
    m_caption->setWordWrap(true);
    m_input->setObjectName(QStringLiteral("txtInput"));
    m_ok->setObjectName(QStringLiteral("cmdOK"));
    m_ok->setDefault(true);
    auto* cancel = new QPushButton(tr("Cancel"), this);
    cancel->setObjectName(QStringLiteral("cmdCancel"));

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_caption);
    layout->addWidget(m_input);
    layout->addLayout(buttons);

    connect(m_input, &QLineEdit::textChanged, this, [this](const QString& text) { m_ok->setEnabled(!text.isEmpty()); });
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &frmEdit::reject);
    m_ok->setEnabled(false);
}

QString frmEdit::inputCaption() const
{
    return m_caption->text();
}

void frmEdit::setInputCaption(const QString& caption)
{
    m_caption->setText(caption);
}

QString frmEdit::value() const
{
    return m_input->text();
}

void frmEdit::setValue(const QString& value)
{
    m_input->setText(value);
    m_ok->setEnabled(!value.isEmpty());
}

void frmEdit::reject()
{
    m_cancelled = true;
    QDialog::reject();
}

} // namespace velmar
