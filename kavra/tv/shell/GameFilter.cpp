#include "shell/GameFilter.h"

#include <QCollator>
#include <QSet>
#include <algorithm>

namespace kavra {

namespace {

// Lower case without accents: "Élite" and "elite" are one search.
QString Folded(const QString& text)
{
    QString folded;
    folded.reserve(text.size());
    for (const QChar c : text) {
        if (c.unicode() < 128) {
            folded.append(c.toLower());
            continue;
        }
        const QString base = c.decompositionTag() == QChar::Canonical ? c.decomposition() : QString();
        folded.append((base.isEmpty() ? c : base.at(0)).toCaseFolded());
    }
    return folded;
}

} // namespace

GameFilter::GameFilter(QObject* parent) : QSortFilterProxyModel(parent)
{
    // Games that change (a play, a new genre) are filed again as they change.
    setDynamicSortFilter(true);
    const auto counted = [this] { Q_EMIT countChanged(); };
    connect(this, &QAbstractItemModel::rowsInserted, this, counted);
    connect(this, &QAbstractItemModel::rowsRemoved, this, counted);
    connect(this, &QAbstractItemModel::modelReset, this, counted);
    connect(this, &QAbstractItemModel::layoutChanged, this, counted);
}

void GameFilter::setSourceModel(QAbstractItemModel* model)
{
    if (QAbstractItemModel* old = sourceModel())
        disconnect(old, nullptr, this, nullptr);
    QSortFilterProxyModel::setSourceModel(model);
    findRoles();
    if (model) {
        // A list that gets other roles (another kind of model) is looked at anew.
        connect(model, &QAbstractItemModel::modelReset, this, &GameFilter::findRoles);
        const auto counted = [this] { Q_EMIT countChanged(); };
        connect(model, &QAbstractItemModel::rowsInserted, this, counted);
        connect(model, &QAbstractItemModel::rowsRemoved, this, counted);
    }
    applyOrder();
    Q_EMIT countChanged();
}

int GameFilter::roleOf(const QString& name) const
{
    const QAbstractItemModel* model = sourceModel();
    if (!model || name.isEmpty())
        return -1;
    const QHash<int, QByteArray> roles = model->roleNames();
    for (auto it = roles.cbegin(); it != roles.cend(); ++it)
        if (QLatin1String(it.value()) == name)
            return it.key();
    return -1;
}

void GameFilter::findRoles()
{
    m_roles.title = roleOf(QStringLiteral("title"));
    m_roles.genre = roleOf(QStringLiteral("genre"));
    m_roles.year = roleOf(QStringLiteral("year"));
    m_roles.players = roleOf(QStringLiteral("players"));
    m_roles.favourite = roleOf(QStringLiteral("favourite"));
    m_roles.order = roleOf(m_order);
}

void GameFilter::setGenre(const QString& genre)
{
    if (genre == m_genre)
        return;
    m_genre = genre;
    refilter();
}

void GameFilter::setYear(const QString& year)
{
    if (year == m_year)
        return;
    m_year = year;
    refilter();
}

void GameFilter::setPlayers(int players)
{
    players = std::max(0, players);
    if (players == m_players)
        return;
    m_players = players;
    refilter();
}

void GameFilter::setFavourites(bool favourites)
{
    if (favourites == m_favourites)
        return;
    m_favourites = favourites;
    refilter();
}

void GameFilter::setSearch(const QString& search)
{
    if (search == m_search)
        return;
    m_search = search;
    const QStringList words = Words(search);
    // Another blank changes nothing that is shown.
    if (words == m_words) {
        Q_EMIT filterChanged();
        return;
    }
    m_words = words;
    refilter();
}

void GameFilter::setOrder(const QString& order)
{
    if (order == m_order)
        return;
    m_order = order;
    m_roles.order = roleOf(order);
    beginResetModel();
    applyOrder();
    endResetModel();
    Q_EMIT filterChanged();
    Q_EMIT countChanged();
}

void GameFilter::applyOrder()
{
    if (m_roles.order < 0) {
        sort(-1); // as listed
        return;
    }
    setSortRole(m_roles.order);
    sort(0, Qt::DescendingOrder);
}

void GameFilter::refilter()
{
    // Told as a new list, not as the rows that come and go: a filter over
    // 100,000 games moves thousands of runs of rows, and a view takes each
    // run on its own. The reset makes the proxy filter anew as it is asked.
    beginResetModel();
    endResetModel();
    Q_EMIT filterChanged();
    Q_EMIT countChanged();
}

bool GameFilter::active() const
{
    return !m_genre.isEmpty() || !m_year.isEmpty() || m_players > 0 || m_favourites || !m_words.isEmpty();
}

int GameFilter::total() const
{
    return sourceModel() ? sourceModel()->rowCount() : 0;
}

void GameFilter::clear()
{
    if (!active() && m_search.isEmpty())
        return;
    m_genre.clear();
    m_year.clear();
    m_players = 0;
    m_favourites = false;
    m_search.clear();
    m_words.clear();
    refilter();
}


QStringList GameFilter::choices(const QString& role) const
{
    const QAbstractItemModel* model = sourceModel();
    const int id = roleOf(role);
    if (id < 0)
        return {};
    QSet<QString> texts;
    QSet<qlonglong> numbers;
    const int rows = model->rowCount();
    for (int row = 0; row < rows; ++row) {
        const QVariant value = model->data(model->index(row, 0), id);
        if (value.typeId() == QMetaType::Int || value.typeId() == QMetaType::LongLong) {
            if (value.toLongLong() != 0)
                numbers.insert(value.toLongLong());
        } else if (value.typeId() == QMetaType::Bool) {
            if (value.toBool())
                texts.insert(QStringLiteral("true"));
        } else {
            const QString text = value.toString().trimmed();
            if (!text.isEmpty())
                texts.insert(text);
        }
    }
    QList<qlonglong> sortedNumbers(numbers.cbegin(), numbers.cend());
    std::sort(sortedNumbers.begin(), sortedNumbers.end());
    QStringList result;
    for (qlonglong number : sortedNumbers)
        result.append(QString::number(number));
    QStringList sortedTexts(texts.cbegin(), texts.cend());
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    collator.setNumericMode(true);
    std::sort(sortedTexts.begin(), sortedTexts.end(),
              [&](const QString& a, const QString& b) { return collator.compare(a, b) < 0; });
    return result + sortedTexts;
}

int GameFilter::sourceRow(int row) const
{
    if (row < 0 || row >= rowCount())
        return -1;
    return mapToSource(index(row, 0)).row();
}

int GameFilter::rowOf(int sourceRow) const
{
    const QAbstractItemModel* model = sourceModel();
    if (!model || sourceRow < 0 || sourceRow >= model->rowCount())
        return -1;
    return mapFromSource(model->index(sourceRow, 0)).row();
}

QStringList GameFilter::Words(const QString& search)
{
    return Folded(search).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

bool GameFilter::Matches(const QString& title, const QStringList& words)
{
    if (words.isEmpty())
        return true;
    const QString folded = Folded(title);
    return std::all_of(words.cbegin(), words.cend(), [&](const QString& word) { return folded.contains(word); });
}

bool GameFilter::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    const QAbstractItemModel* model = sourceModel();
    const QModelIndex row = model->index(sourceRow, 0, sourceParent);
    const auto value = [&](int role) { return role < 0 ? QVariant() : model->data(row, role); };
    if (!m_genre.isEmpty() && value(m_roles.genre).toString().trimmed() != m_genre)
        return false;
    if (!m_year.isEmpty() && value(m_roles.year).toString().trimmed() != m_year)
        return false;
    if (m_players > 0 && value(m_roles.players).toInt() != m_players)
        return false;
    if (m_favourites && !value(m_roles.favourite).toBool())
        return false;
    // Ordered by a statistic: only the games that have one.
    if (m_roles.order >= 0 && value(m_roles.order).toDouble() <= 0)
        return false;
    return m_words.isEmpty() || Matches(value(m_roles.title).toString(), m_words);
}

bool GameFilter::lessThan(const QModelIndex& left, const QModelIndex& right) const
{
    const double a = left.data(m_roles.order).toDouble();
    const double b = right.data(m_roles.order).toDouble();
    if (a != b)
        return a < b;
    // Sorted highest first: equal ones keep the list's order.
    return left.row() > right.row();
}

} // namespace kavra
