#include "catalogue/IndexList.h"

#include <QStringList>

namespace kavra {

QString IndexListText(const QList<int>& indices)
{
    if (indices.isEmpty())
        return {};
    QString text = QStringLiteral("|");
    for (int index : indices)
        text += QString::number(index) + u'|';
    return text;
}

QList<int> IndexListIndices(const QString& indexList)
{
    QList<int> indices;
    const QStringList pieces = indexList.split(u'|', Qt::SkipEmptyParts);
    for (const QString& piece : pieces) {
        bool ok = false;
        const int index = piece.toInt(&ok);
        if (ok)
            indices.append(index);
    }
    return indices;
}

bool IndexListContains(const QString& indexList, int index)
{
    return indexList.contains(u'|' + QString::number(index) + u'|');
}

} // namespace kavra
