#include "shell/TvCatalogue.h"

#include <QFileInfo>
#include <QUrl>

#include <algorithm>
#include <cmath>

namespace kavra {

TvCatalogue::TvCatalogue(QObject* parent) : QObject(parent) {}

QString TvCatalogue::playTime(double days) const
{
    const qint64 minutes = std::llround(std::max(0.0, days) * 24 * 60);
    if (minutes < 60)
        return m_texts.value(QStringLiteral("minutes")).toString().arg(minutes);
    return m_texts.value(QStringLiteral("hoursMinutes")).toString().arg(minutes / 60).arg(minutes % 60);
}

QString TvCatalogue::mediaUrl(const QString& path) const
{
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return {};
    return QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded);
}

void TvCatalogue::setPlaying(bool playing)
{
    if (m_playing == playing)
        return;
    m_playing = playing;
    Q_EMIT playingChanged();
}

void TvCatalogue::setEndGameAsked(bool asked)
{
    if (m_endGameAsked == asked)
        return;
    m_endGameAsked = asked;
    Q_EMIT endGameAskedChanged();
}

} // namespace kavra
