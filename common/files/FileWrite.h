#pragma once

#include <QString>

namespace kavra {

// What saving a file came to: written whole and sent to the disk, or the file
// and the reason it could not be ("No space left on device"). A failed save
// leaves the previous file as it was.
class [[nodiscard]] FileWrite {
public:
    // Written.
    FileWrite() = default;
    static FileWrite Failed(QString path, QString reason)
    {
        FileWrite result;
        result.m_failed = true;
        result.m_path = std::move(path);
        result.m_reason = reason.isEmpty() ? QStringLiteral("the file could not be written") : std::move(reason);
        return result;
    }

    bool ok() const { return !m_failed; }
    explicit operator bool() const { return ok(); }
    // Only when not ok().
    const QString& path() const { return m_path; }
    const QString& reason() const { return m_reason; }
    // One line for people: "/app/Games.KAV could not be saved: No space left on device".
    QString text() const { return m_path + QStringLiteral(" could not be saved: ") + m_reason; }

private:
    bool m_failed = false;
    QString m_path;
    QString m_reason;
};

} // namespace kavra
