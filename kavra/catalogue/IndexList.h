#pragma once

#include <QList>
#include <QString>

namespace kavra {

// Index lists name emulators by index: "|3|7|" names 3 and 7, "" names none.
QString IndexListText(const QList<int>& indices);
QList<int> IndexListIndices(const QString& indexList);
bool IndexListContains(const QString& indexList, int index);

} // namespace kavra
