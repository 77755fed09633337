#pragma once

#include "resources/DatField.h"

#include <QByteArrayView>

#include <functional>

namespace kavra {

// Finds the games of an XML DAT in its bytes (UTF-8 or another encoding that
// writes markup as ASCII) without building the document: the game and machine
// elements under the root, their name, first description, year and
// manufacturer, and the name, CRC and merge mark of their ROMs. Nothing is
// decoded and no entity is expanded. The damage a file cut short, a tag that
// does not close its element, a document type that declares entities or
// UTF-16 text shows is found, as the XML reader finds it, and ends the scan.
class XmlDatScanner {
public:
    explicit XmlDatScanner(QByteArrayView bytes) : m_bytes(bytes) {}

    // Hands each game to `take` in file order; on damage returns where it is
    // and why (games before it were handed on).
    DatDamage Scan(const std::function<void(const ScannedGame&)>& take);

private:
    const char* skipPast(const char* from, QByteArrayView end) const;
    const char* skipDocumentType(const char* from, bool& declaresEntities) const;
    const char* tagEnd(const char* from, bool& selfClosing, ScannedRom* attributes) const;

    QByteArrayView m_bytes;
};

} // namespace kavra
