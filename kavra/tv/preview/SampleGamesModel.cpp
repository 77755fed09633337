#include "preview/SampleGamesModel.h"

#include <QCollator>
#include <algorithm>

namespace kavra {

SampleGamesModel::SampleGamesModel(int count, QStringList pictures, int missingEvery, QObject* parent)
    : QAbstractListModel(parent), m_titles(Titles(count)), m_pictures(std::move(pictures)),
      m_missingEvery(missingEvery)
{
}

QStringList SampleGamesModel::Titles(int count)
{
    static const QStringList first{
        QStringLiteral("Astro"),  QStringLiteral("Bubble"), QStringLiteral("Cosmic"), QStringLiteral("Dragon"),
        QStringLiteral("Electro"), QStringLiteral("Final"), QStringLiteral("Galaxy"), QStringLiteral("Hyper"),
        QStringLiteral("Iron"),   QStringLiteral("Jungle"), QStringLiteral("Knight"), QStringLiteral("Lunar"),
        QStringLiteral("Mega"),   QStringLiteral("Neon"),   QStringLiteral("Omega"),  QStringLiteral("Pixel"),
        QStringLiteral("Quantum"), QStringLiteral("Rocket"), QStringLiteral("Super"), QStringLiteral("Turbo"),
        QStringLiteral("Ultra"),  QStringLiteral("Vector"), QStringLiteral("Wild"),   QStringLiteral("Xeno"),
        QStringLiteral("Yeti"),   QStringLiteral("Zero"),   QStringLiteral("Ölmotor"), QStringLiteral("1942"),
    };
    static const QStringList second{
        QStringLiteral("Racer"), QStringLiteral("Quest"), QStringLiteral("Fighter"), QStringLiteral("Blaster"),
        QStringLiteral("Party"), QStringLiteral("Legends"), QStringLiteral("Tennis"), QStringLiteral("Rally"),
        QStringLiteral("Warriors"), QStringLiteral("Puzzle"), QStringLiteral("Odyssey"),
    };
    QStringList titles;
    titles.reserve(count);
    for (int i = 0; i < count; ++i) {
        QString title = first[i % first.size()] + QLatin1Char(' ') + second[(i / first.size()) % second.size()];
        const int round = i / int(first.size() * second.size());
        if (round > 0)
            title += QLatin1Char(' ') + QString::number(round + 1);
        titles.append(title);
    }
    QCollator collator;
    collator.setNumericMode(true);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::sort(titles.begin(), titles.end(), collator);
    return titles;
}

int SampleGamesModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_titles.size());
}

QVariant SampleGamesModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_titles.size())
        return {};
    const int row = index.row();
    switch (role) {
    case Qt::DisplayRole:
    case TitleRole:
        return m_titles[row];
    case PictureRole:
        if (m_pictures.isEmpty() || (m_missingEvery > 0 && row % m_missingEvery == m_missingEvery - 1))
            return QString();
        return m_pictures[row % m_pictures.size()];
    // Spread so that each value is shared by many games, in no order of the titles.
    case YearRole:
        return QString::number(1978 + (row * 7) % 30);
    case GenreRole:
        return Genres()[(row * 5) % Genres().size()];
    case PlayersRole:
        return 1 + row % 4;
    case FavouriteRole:
        return row % 13 == 0;
    case TimesPlayedRole:
        return (row * 31) % 11;
    default:
        return {};
    }
}

QHash<int, QByteArray> SampleGamesModel::roleNames() const
{
    return {{TitleRole, QByteArrayLiteral("title")},   {PictureRole, QByteArrayLiteral("picture")},
            {YearRole, QByteArrayLiteral("year")},     {GenreRole, QByteArrayLiteral("genre")},
            {PlayersRole, QByteArrayLiteral("players")}, {FavouriteRole, QByteArrayLiteral("favourite")},
            {TimesPlayedRole, QByteArrayLiteral("timesPlayed")}};
}

const QStringList& SampleGamesModel::Genres()
{
    static const QStringList genres{QStringLiteral("Action"),   QStringLiteral("Fighting"), QStringLiteral("Platform"),
                                    QStringLiteral("Puzzle"),   QStringLiteral("Racing"),   QStringLiteral("Shooter"),
                                    QStringLiteral("Sports"),   QStringLiteral("Strategy")};
    return genres;
}

} // namespace kavra
