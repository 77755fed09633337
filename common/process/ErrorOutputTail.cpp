#include "process/ErrorOutputTail.h"

#include "text/AnsiText.h"

namespace kavra {

namespace {
// A single line longer than this is cut from the front: its end says most.
constexpr qsizetype kMaximumBytes = 16 * 1024;
} // namespace

void ErrorOutputTail::add(const QByteArray& bytes)
{
    m_kept += bytes;
    // Drop whole lines from the front while more than enough are kept.
    qsizetype breaks = m_kept.count('\n');
    while (breaks > m_lines) {
        m_kept.remove(0, m_kept.indexOf('\n') + 1);
        --breaks;
    }
    if (m_kept.size() > kMaximumBytes)
        m_kept.remove(0, m_kept.size() - kMaximumBytes);
}

QStringList ErrorOutputTail::lines() const
{
    QStringList result;
    for (const QByteArray& line : m_kept.split('\n')) {
        const QString text = DecodeAnsi(line).trimmed();
        if (!text.isEmpty())
            result << text;
    }
    while (result.size() > m_lines)
        result.removeFirst();
    return result;
}

} // namespace kavra
