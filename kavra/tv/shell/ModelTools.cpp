#include "shell/ModelTools.h"

#include <QAbstractItemModel>

namespace kavra {

namespace {

int RoleOf(QAbstractItemModel* model, const QString& role)
{
    if (!model)
        return -1;
    const QHash<int, QByteArray> roles = model->roleNames();
    for (auto it = roles.cbegin(); it != roles.cend(); ++it)
        if (QLatin1String(it.value()) == role)
            return it.key();
    return -1;
}

QString Text(QAbstractItemModel* model, int row, int role)
{
    return model->data(model->index(row, 0), role).toString();
}

} // namespace

QString ModelTools::letterOf(const QString& text)
{
    for (const QChar c : text) {
        if (c.isSpace())
            continue;
        if (!c.isLetter())
            return QStringLiteral("#");
        const QString base = c.decomposition();
        return (base.isEmpty() ? QString(c) : base.left(1)).toUpper();
    }
    return QStringLiteral("#");
}

QString ModelTools::letterAt(QAbstractItemModel* model, int row, const QString& role)
{
    const int roleId = RoleOf(model, role);
    if (roleId < 0 || row < 0 || row >= model->rowCount())
        return {};
    return letterOf(Text(model, row, roleId));
}

int ModelTools::letterJump(QAbstractItemModel* model, int row, const QString& role, int direction)
{
    const int roleId = RoleOf(model, role);
    if (roleId < 0)
        return row;
    const int count = model->rowCount();
    if (row < 0 || row >= count)
        return row;
    const auto letter = [&](int r) { return letterOf(Text(model, r, roleId)); };
    const QString current = letter(row);
    if (direction > 0) {
        for (int r = row + 1; r < count; ++r)
            if (letter(r) != current)
                return r;
        return row;
    }
    int start = row;
    while (start > 0 && letter(start - 1) == current)
        --start;
    if (start < row || start == 0)
        return start;
    const QString previous = letter(start - 1);
    --start;
    while (start > 0 && letter(start - 1) == previous)
        --start;
    return start;
}

QVariant ModelTools::value(QAbstractItemModel* model, int row, const QString& role)
{
    const int roleId = RoleOf(model, role);
    if (roleId < 0 || row < 0 || row >= model->rowCount())
        return {};
    return model->data(model->index(row, 0), roleId);
}

int ModelTools::randomRow(QAbstractItemModel* model, const QString& role)
{
    const int roleId = RoleOf(model, role);
    const int count = roleId < 0 ? 0 : model->rowCount();
    if (count == 0)
        return -1;
    for (int attempt = 0; attempt < 24; ++attempt) {
        const int row = int(m_random.bounded(count));
        if (!Text(model, row, roleId).isEmpty())
            return row;
    }
    return -1;
}

} // namespace kavra
