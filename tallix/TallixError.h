#pragma once

#include "TallixGlobal.h"

#include <QString>
#include <stdexcept>

namespace tallix {

// A numbered error raised to the caller of the list control: number, source
// ("TallixCtl.Tallix:AddItem") and description.
class TALLIX_EXPORT TallixError : public std::runtime_error {
public:
    static constexpr qint32 InvalidPropertyValue = 380;
    static constexpr qint32 SubscriptOutOfRange = 9;
    static constexpr qint32 OutOfMemory = 7;
    static constexpr qint32 CannotCreateList = qint32(0x80040000u);

    TallixError(qint32 number, const QString& source, const QString& description = {});

    qint32 Number() const { return m_number; }
    QString Source() const { return m_source; }
    QString Description() const { return m_description; }

    static QString StandardDescription(qint32 number);
    // Source text for a member of a class of this library.
    static QString SourceOf(const QString& className, const QString& member);

private:
    qint32 m_number;
    QString m_source;
    QString m_description;
};

} // namespace tallix
