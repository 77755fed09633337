/*
 * Holds the resource editor's state apart from any window: the offered emulators of one image kind
 * sorted by name, the set of checked emulator indices, and the file name. Checks are taken only
 * for emulators the list offers. Changing the kind replaces the list and clears every check, so
 * the checked set stays within the offered list.
 */
#include "resources/ResourceEntryEditor.h"

#include "catalogue/Catalogue.h"
#include "catalogue/IndexList.h"

#include <algorithm>

namespace kavra {

ResourceEntryEditor::ResourceEntryEditor(const Catalogue& catalogue)
    : m_catalogue(catalogue)
{
    // A fresh editor starts on single-image emulators with none checked.
    SetSingleImage(true);
}

void ResourceEntryEditor::SetSingleImage(bool singleImage)
{
    m_singleImage = singleImage;
    m_emulators = ToolEmulators(m_catalogue, singleImage ? ImageKind::SingleImage : ImageKind::MultiImage);
    // The list is sorted; ties keep catalogue order.
    std::stable_sort(m_emulators.begin(), m_emulators.end(), [](const EmulatorChoice& a, const EmulatorChoice& b) {
        // Case-insensitive, so "atari" and "Atari" tie and keep catalogue order through the stable
        // sort.
        return a.name.compare(b.name, Qt::CaseInsensitive) < 0;
    });
    m_checked.clear();
}

void ResourceEntryEditor::SetResourceMatchingInfo(const ResourceEntry& entry)
{
    m_fileName = entry.strFileName;
    // The kind is set before the checks, since SetSingleImage clears them; indices the new list
    // does not offer are dropped by SetChecked.
    SetSingleImage(entry.booEmulatorIsSingleImage);
    for (int index : IndexListIndices(entry.strEmulatorsSupported))
        SetChecked(index, true);
}

ResourceEntry ResourceEntryEditor::ResourceMatchingInfo() const
{
    QList<int> served;
    // Walks the sorted list rather than the set, so the served indices come out in name order and
    // never in the set's order.
    for (const EmulatorChoice& emulator : m_emulators) {
        if (IsChecked(emulator.id.value))
            served.append(emulator.id.value);
    }
    return {m_fileName, IndexListText(served), m_singleImage};
}

void ResourceEntryEditor::SetChecked(int emulatorIndex, bool checked)
{
    // A linear search of the offered list, which makes checking an unoffered index do nothing.
    const bool offered = std::any_of(m_emulators.cbegin(), m_emulators.cend(),
                                     [emulatorIndex](const EmulatorChoice& e) { return e.id.value == emulatorIndex; });
    if (!offered)
        return;
    if (checked)
        m_checked.insert(emulatorIndex);
    else
        m_checked.remove(emulatorIndex);
}

void ResourceEntryEditor::CheckAll()
{
    for (const EmulatorChoice& emulator : m_emulators)
        m_checked.insert(emulator.id.value);
}

void ResourceEntryEditor::CheckNone()
{
    m_checked.clear();
}

bool ResourceEntryEditor::CanAccept() const
{
    return !m_fileName.isEmpty() && !m_checked.isEmpty();
}

} // namespace kavra
