#include "emulatordefs/VersionRange.h"

#include <QRegularExpression>

namespace kavra {

bool VersionRange::Parse(const QString& text, VersionRange& range, QString& error)
{
    range = VersionRange{};
    range.m_text = text.simplified();
    if (range.m_text.isEmpty())
        return true;
    static const QRegularExpression condition(QStringLiteral(R"(^(<=|>=|<|>|=)\s*(\d+(?:\.\d+)*)$)"));
    for (const QString& part : range.m_text.split(u',')) {
        const QRegularExpressionMatch match = condition.match(part.trimmed());
        if (!match.hasMatch()) {
            error = QStringLiteral("\"%1\" is not a version condition such as \">= 1.2\"").arg(part.trimmed());
            return false;
        }
        const QString op = match.captured(1);
        Comparison comparison = Comparison::Equal;
        if (op == QLatin1String("<"))
            comparison = Comparison::Less;
        else if (op == QLatin1String("<="))
            comparison = Comparison::LessOrEqual;
        else if (op == QLatin1String(">="))
            comparison = Comparison::GreaterOrEqual;
        else if (op == QLatin1String(">"))
            comparison = Comparison::Greater;
        range.m_conditions.append({comparison, QVersionNumber::fromString(match.captured(2))});
    }
    return true;
}

bool VersionRange::Contains(const QVersionNumber& version) const
{
    if (m_conditions.isEmpty())
        return true;
    if (version.isNull())
        return false;
    for (const Condition& condition : m_conditions) {
        const int order = QVersionNumber::compare(version, condition.version);
        bool holds = false;
        switch (condition.comparison) {
        case Comparison::Less: holds = order < 0; break;
        case Comparison::LessOrEqual: holds = order <= 0; break;
        case Comparison::Equal: holds = order == 0; break;
        case Comparison::GreaterOrEqual: holds = order >= 0; break;
        case Comparison::Greater: holds = order > 0; break;
        }
        if (!holds)
            return false;
    }
    return true;
}

QVersionNumber VersionRange::FromText(const QString& text)
{
    static const QRegularExpression numbers(QStringLiteral(R"(\d+(?:\.\d+)*)"));
    const QRegularExpressionMatch match = numbers.match(text);
    return match.hasMatch() ? QVersionNumber::fromString(match.captured()) : QVersionNumber{};
}

} // namespace kavra
