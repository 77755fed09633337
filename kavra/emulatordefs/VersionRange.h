#pragma once

#include <QList>
#include <QString>
#include <QVersionNumber>

namespace kavra {

// The versions of an emulator a definition's entry is for, such as
// ">= 0.10" or ">= 2.3, < 3": every condition must hold. An empty range holds
// for every version, a known one or not.
class VersionRange {
public:
    // Empty text: every version. False (and `error` set) when the text is not
    // a list of comparisons with version numbers.
    [[nodiscard]] static bool Parse(const QString& text, VersionRange& range, QString& error);

    bool isEmpty() const { return m_conditions.isEmpty(); }
    // Whether `version` lies in the range; a null version (unknown) lies only
    // in the empty range.
    bool Contains(const QVersionNumber& version) const;

    // The version a program printed ("0.74-3", "v1.14.0", "2.6.5"): its
    // leading numbers; null when it has none.
    static QVersionNumber FromText(const QString& text);

    QString text() const { return m_text; }

private:
    enum class Comparison { Less, LessOrEqual, Equal, GreaterOrEqual, Greater };
    struct Condition {
        Comparison comparison;
        QVersionNumber version;
    };
    QList<Condition> m_conditions;
    QString m_text;
};

} // namespace kavra
