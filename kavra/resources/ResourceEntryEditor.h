#pragma once

#include "catalogue/ResourceEntry.h"
#include "catalogue/ToolEmulators.h"

#include <QList>
#include <QSet>
#include <QString>

namespace kavra {

class Catalogue;

// What the resource editor edits: one registry entry's file, its kind of
// emulators and the emulators it serves. The window shows Emulators() in
// this order with IsChecked() and forwards the user's changes.
class ResourceEntryEditor {
public:
    explicit ResourceEntryEditor(const Catalogue& catalogue);

    // Shows an entry: its file, its kind, and checks the emulators it serves
    // that the list offers; other numbers in its index list are dropped.
    void SetResourceMatchingInfo(const ResourceEntry& entry);
    // The entry as edited: the checked emulators in list order.
    ResourceEntry ResourceMatchingInfo() const;

    // Single-image emulators (the first type) or the others; choosing a kind
    // lists its emulators with none checked.
    void SetSingleImage(bool singleImage);
    bool SingleImage() const { return m_singleImage; }
    // The offered emulators, sorted by name as the list shows them.
    const QList<EmulatorChoice>& Emulators() const { return m_emulators; }

    void SetFileName(const QString& fileName) { m_fileName = fileName; }
    const QString& FileName() const { return m_fileName; }
    void SetChecked(int emulatorIndex, bool checked);
    bool IsChecked(int emulatorIndex) const { return m_checked.contains(emulatorIndex); }
    void CheckAll();
    void CheckNone();

    // "&OK" is possible with a file name and at least one emulator checked.
    bool CanAccept() const;

private:
    const Catalogue& m_catalogue;
    QString m_fileName;
    bool m_singleImage = true;
    QList<EmulatorChoice> m_emulators;
    QSet<int> m_checked;
};

} // namespace kavra
