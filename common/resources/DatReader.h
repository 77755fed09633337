#pragma once

#include "resources/DatGame.h"
#include "resources/ResourceFormat.h"

#include <QByteArray>
#include <QString>

#include <functional>

namespace kavra {

// How far a DAT file was read: to its end, or up to the line and reason of
// the damage that stopped it.
struct DatReadResult {
    bool complete = false;
    qint64 line = 0;
    QString reason;
};

// Reads every game of an XML or clrmamepro DAT in file order and hands it to
// `take`; games before damage are handed on. XML is read with no entity
// beyond XML's own and nothing fetched; clrmamepro text is UTF-8, or
// Windows-1252 when it is not valid UTF-8. This reader holds the rules of both
// formats plainly: the indexed search is checked against it.
[[nodiscard]] DatReadResult ReadDatGames(const QByteArray& bytes, ResourceFormat format,
                                         const std::function<void(DatGame&&)>& take);

} // namespace kavra
