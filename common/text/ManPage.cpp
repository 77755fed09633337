#include "text/ManPage.h"

#include <QRegularExpression>
#include <QStringList>

namespace kavra {

ManPage::ManPage(const QString& name, const QString& summary, const QString& version)
{
    m_text = QStringLiteral(".TH \"%1\" 1 \"\" \"%2\" \"User Commands\"\n")
                 .arg(Escape(name.toUpper()), Escape(QStringLiteral("Kavra ") + version));
    Section(QStringLiteral("Name"));
    Line(Escape(name) + QStringLiteral(" \\- ") + Escape(summary));
}

void ManPage::Synopsis(const QString& usage)
{
    Section(QStringLiteral("Synopsis"));
    m_text += QStringLiteral(".nf\n");
    for (const QString& line : usage.split(u'\n'))
        Line(Escape(line));
    m_text += QStringLiteral(".fi\n");
}

void ManPage::Section(const QString& title)
{
    m_text += QStringLiteral(".SH ") + Escape(title.toUpper()) + u'\n';
}

void ManPage::Subsection(const QString& title)
{
    m_text += QStringLiteral(".SS \"") + Escape(title) + QStringLiteral("\"\n");
}

void ManPage::Paragraphs(const QString& text)
{
    static const QRegularExpression blankLine(QStringLiteral("\\n\\s*\\n"));
    for (const QString& paragraph : text.trimmed().split(blankLine, Qt::SkipEmptyParts)) {
        // A heading starts a paragraph of its own.
        if (!m_text.endsWith(u'\n') || !m_text.section(u'\n', -2, -2).startsWith(QLatin1String(".S")))
            m_text += QStringLiteral(".PP\n");
        Line(Escape(paragraph.simplified()));
    }
}

void ManPage::Item(const QString& tag, const QString& text)
{
    m_text += QStringLiteral(".TP\n");
    Line(QStringLiteral("\\fB") + Escape(tag) + QStringLiteral("\\fR"));
    Line(Escape(text.simplified()));
}

void ManPage::Line(const QString& line)
{
    // A line that starts with a dot or an apostrophe would be a request.
    if (line.startsWith(u'.') || line.startsWith(u'\''))
        m_text += QStringLiteral("\\&");
    m_text += line + u'\n';
}

QString ManPage::Escape(const QString& text)
{
    QString escaped;
    escaped.reserve(text.size());
    for (const QChar c : text) {
        if (c == u'\\')
            escaped += QStringLiteral("\\e");
        else if (c == u'-')
            escaped += QStringLiteral("\\-");
        else
            escaped += c;
    }
    return escaped;
}

} // namespace kavra
