/*
 * Implements the catalogue's shared, non-virtual parts: play time as text from `m_texts`, file
 * addresses for media, the playing and end-game flags, and a blocking message exchange. `ask`
 * publishes `m_message`, points `m_messageAnswer` at a local answer and runs a nested event loop
 * until `answerMessage` fills that answer. It then puts back whatever message and answer slot were
 * there before.
 */
#include "shell/TvCatalogue.h"

#include <QEventLoop>
#include <QFileInfo>
#include <QUrl>

#include <algorithm>
#include <cmath>
#include <utility>

namespace kavra {

TvCatalogue::TvCatalogue(QObject* parent) : QObject(parent) {}

QString TvCatalogue::playTime(double days) const
{
    // Negative days count as zero. For example, 0.05 days is 72 minutes, which "hoursMinutes"
    // shows with 1 and 12.
    const qint64 minutes = std::llround(std::max(0.0, days) * 24 * 60);
    if (minutes < 60)
        return m_texts.value(QStringLiteral("minutes")).toString().arg(minutes);
    return m_texts.value(QStringLiteral("hoursMinutes")).toString().arg(minutes / 60).arg(minutes % 60);
}

QString TvCatalogue::mediaUrl(const QString& path) const
{
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return {};
    // Fully encoded, so a space in the path becomes %20.
    return QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded);
}

void TvCatalogue::setPlaying(bool playing)
{
    // Emits only on a real change.
    if (m_playing == playing)
        return;
    m_playing = playing;
    Q_EMIT playingChanged();
}

int TvCatalogue::ask(const QString& title, const QString& text, const QStringList& buttons, int defaultButton)
{
    if (buttons.isEmpty())
        return -1;
    // The default button is clamped into range, and the replaced message is kept so that an outer
    // ask gets it back once this one ends.
    const QVariantMap before = std::exchange(
        m_message, QVariantMap{{QStringLiteral("title"), title},
                               {QStringLiteral("text"), text},
                               {QStringLiteral("buttons"), buttons},
                               {QStringLiteral("defaultButton"), qBound(0, defaultButton, int(buttons.size()) - 1)}});
    std::optional<int> answer;
    std::optional<int>* waiting = std::exchange(m_messageAnswer, &answer);
    Q_EMIT messageChanged();
    QEventLoop loop;
    // Every messageChanged wakes the loop, including those of a nested ask, but the loop quits
    // only once this ask's own answer is set.
    const QMetaObject::Connection answered = connect(this, &TvCatalogue::messageChanged, &loop, [&] {
        if (answer)
            loop.quit();
    });
    loop.exec();
    disconnect(answered);
    m_messageAnswer = waiting;
    m_message = before;
    Q_EMIT messageChanged();
    // A program ending ends the wait without an answer: the last button's, as Back gives.
    return qBound(0, answer.value_or(int(buttons.size()) - 1), int(buttons.size()) - 1);
}

void TvCatalogue::answerMessage(int button)
{
    // With no ask waiting, or with its message already answered, the button is ignored.
    if (!m_messageAnswer || m_message.isEmpty())
        return;
    *m_messageAnswer = button;
    m_message.clear();
    Q_EMIT messageChanged();
}

void TvCatalogue::setEndGameAsked(bool asked)
{
    if (m_endGameAsked == asked)
        return;
    m_endGameAsked = asked;
    Q_EMIT endGameAskedChanged();
}

} // namespace kavra
