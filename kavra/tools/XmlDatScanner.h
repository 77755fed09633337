#pragma once

#include "tools/DatField.h"

#include <QByteArrayView>

#include <functional>

namespace kavra {

// Finds the games of an XML DAT in its bytes (UTF-8 or another encoding that
// writes markup as ASCII) without building the document: the game and machine
// elements under the root, their name, first description, year and
// manufacturer, and the name and CRC of their ROMs. Nothing is decoded and no
// entity is expanded; a document type that declares entities gives no games,
// as the XML reader refuses such a file. Damage is read past, not reported.
class XmlDatScanner {
public:
    explicit XmlDatScanner(QByteArrayView bytes) : m_bytes(bytes) {}

    // Hands each game to `take` in file order; false when the file declares entities.
    bool Scan(const std::function<void(const ScannedGame&)>& take);

private:
    const char* skipPast(const char* from, QByteArrayView end) const;
    const char* skipDocumentType(const char* from, bool& declaresEntities) const;
    const char* tagEnd(const char* from, bool& selfClosing, ScannedRom* attributes) const;

    QByteArrayView m_bytes;
};

} // namespace kavra
