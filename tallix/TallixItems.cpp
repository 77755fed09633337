// The list's items: adding, removing and finding them, their run-time properties, the
// ready-made contents, and measuring them (lazily, where the result cannot change).

#include "tallix/ColorLists.h"
#include "tallix/EntryStore.h"
#include "tallix/FrameControl.h"
#include "tallix/ImageList.h"
#include "tallix/InnerList.h"
#include "tallix/ItemPainter.h"
#include "tallix/TallixError.h"
#include "tallix/TallixPrivate.h"

#include <QFontDatabase>
#include <QRegularExpression>

#include <algorithm>
#include <limits>

namespace tallix {

namespace {

// An entry value with this bit holds the data (an int) of an item without a record;
// any other is the number of the item's record.
constexpr qint64 InlineData = qint64(1) << 32;

bool isInt(const QVariant& value)
{
    return value.metaType() == QMetaType::fromType<int>();
}

qint64 inlineValue(int data)
{
    return InlineData | quint32(data);
}

int inlineData(qint64 value)
{
    return int(quint32(value));
}

// The record of an item whose properties are all at their defaults; its data and fore
// colour are not read from it.
const ItemRecord& defaultRecord()
{
    static const ItemRecord none;
    return none;
}

} // namespace

ItemRecord* TallixPrivate::findRecord(int position)
{
    const qint64 value = list->data(position);
    return value & InlineData ? nullptr : &records[size_t(value - 1)];
}

const ItemRecord* TallixPrivate::findRecord(int position) const
{
    const qint64 value = list->data(position);
    return value & InlineData ? nullptr : &records[size_t(value - 1)];
}

ItemRecord& TallixPrivate::record(int position)
{
    if (ItemRecord* own = findRecord(position))
        return *own;
    ItemRecord made;
    made.Data = inlineData(list->data(position));
    made.ForeColor = settings.ForeColor;
    records.push_back(std::move(made));
    list->setData(position, qint64(records.size()));
    return records.back();
}

const ItemRecord& TallixPrivate::view(int position) const
{
    const ItemRecord* own = findRecord(position);
    return own ? *own : defaultRecord();
}

QVariant TallixPrivate::itemData(int position) const
{
    // Read once: hosts look up many items' data in a row.
    const qint64 value = list->data(position);
    return value & InlineData ? QVariant(inlineData(value)) : records[size_t(value - 1)].Data;
}

ColorValue TallixPrivate::foreColor(int position) const
{
    // An item without a record has the list's fore colour, as one whose record has
    // followed every change of it.
    const ItemRecord* own = findRecord(position);
    return own ? own->ForeColor : settings.ForeColor;
}

// ---- measuring ------------------------------------------------------------------------

int TallixPrivate::addedHeight(const ItemRecord& r, const QString& text) const
{
    if (settings.SizeMode == tqasmFixedHeight && settings.FixedHeight > 0)
        return settings.FixedHeight;
    if (r.HasColor || settings.WordWrap)
        return painter->MeasureHeight(r, text);
    // A single line's height needs the text laid out; it waits until it is needed. All
    // else it depends on is taken now, so the result is what measuring now would give.
    return -painter->LineOrPictureHeight(r);
}

int TallixPrivate::measureEntry(int position, int base)
{
    return painter->SingleLineHeight(list->text(position), base);
}

void TallixPrivate::oweWidth(const ItemRecord& r, const QString& text)
{
    const int base = painter->WidthWithoutText(r);
    if (text.isEmpty()) {
        widestItem = std::max(widestItem, base);
        list->setHorizontalExtent(widestItem + FrameControl::VerticalScrollBarWidth());
        return;
    }
    const std::optional<int> bound = textFitting.Bound(measureFont, text);
    // Text whose widest possible shape stays within the widest item cannot widen it.
    if (bound && base + *bound <= widestItem)
        return;
    owedWidths.push_back({bound ? base + *bound : std::numeric_limits<int>::max(), base, text});
}

void TallixPrivate::settleExtent()
{
    if (owedWidths.empty())
        return;
    std::sort(owedWidths.begin(), owedWidths.end(),
              [](const OwedWidth& a, const OwedWidth& b) { return a.bound > b.bound; });
    for (const OwedWidth& owed : owedWidths) {
        if (owed.bound <= widestItem)
            break;
        widestItem = std::max(widestItem, owed.base + metrics().horizontalAdvance(owed.text));
    }
    owedWidths.clear();
    list->setHorizontalExtent(widestItem + FrameControl::VerticalScrollBarWidth());
}

void TallixPrivate::settleMeasurements()
{
    list->measureAll();
    settleExtent();
}

void TallixPrivate::remeasureAll()
{
    // Set through the item height, so every height counts as explicit from now on.
    for (int i = 0; i < q.ListCount(); ++i)
        q.setItemHeight(i, painter->MeasureHeight(view(i), list->text(i)));
}

// ---- pictures -------------------------------------------------------------------------

Picture TallixPrivate::pictureOf(const ItemRecord& r) const
{
    if (auto object = Picture::fromVariant(r.Picture); object && !object->isNull())
        return *object;
    if (imageList || !imageListName.isEmpty()) {
        const Picture fromList = pictureFromImageList(r.Picture);
        if (!fromList.isNull())
            return fromList;
    }
    return defaultPicture;
}

QObject* TallixPrivate::resolveImageList()
{
    if (imageList || imageListName.isEmpty())
        return imageList;
    // "name" or "name(index)"; anything after a space is ignored.
    static const QRegularExpression form(QStringLiteral("^([^ (]+)(?:\\((\\d+)\\))?"));
    const QRegularExpressionMatch m = form.match(imageListName.section(u' ', 0, 0));
    if (!m.hasMatch())
        return nullptr;
    const QString name = m.captured(1);
    const bool indexed = !m.captured(2).isEmpty();
    QObject* top = &q;
    while (top->parent())
        top = top->parent();
    const auto candidates = top->findChildren<QObject*>(name);
    for (QObject* o : candidates)
        if (!indexed || o->property("Index").toInt() == m.captured(2).toInt())
            return imageList = o;
    return nullptr;
}

Picture TallixPrivate::pictureFromImageList(const QVariant& key) const
{
    QObject* source = const_cast<TallixPrivate*>(this)->resolveImageList();
    if (auto* images = qobject_cast<tallix::ImageList*>(source))
        return images->PictureFor(key);
    if (auto* other = qobject_cast<Tallix*>(source); other && other != &q) {
        bool ok = false;
        const int index = key.toInt(&ok);
        if (ok && index >= 0 && index < other->ListCount())
            return Picture::fromVariant(other->ItemPicture(index)).value_or(Picture());
    }
    return {};
}

// ---- run-time properties --------------------------------------------------------------

QString Tallix::Text() const
{
    const int index = ListIndex();
    return index >= 0 && Selected(index) ? d->list->text(index) : QString();
}

QString Tallix::List(int Index) const
{
    d->checkIndex(Index, QStringLiteral("List (Get)"));
    return d->list->text(Index);
}

void Tallix::setList(int Index, const QString& value)
{
    d->checkIndex(Index, QStringLiteral("List (Let)"));
    // A height still owed belongs to the text the item was added with.
    d->list->entryHeight(Index);
    const int current = d->list->currentIndex();
    d->list->setText(Index, value);
    d->list->setCurrentIndex(current);
}

int Tallix::ListCount() const
{
    return d->list->count();
}

int Tallix::ListIndex() const
{
    return d->list->currentIndex();
}

void Tallix::setListIndex(int value)
{
    if (value < -1 || value >= ListCount())
        d->raiseError(TallixError::InvalidPropertyValue, QStringLiteral("ListIndex (Let)"));
    d->list->setCurrentIndex(value);
    if (value >= 0 && d->list->selectionMode() == InnerList::Selection::Single)
        Q_EMIT Click();
}

int Tallix::TopIndex() const
{
    return d->list->topIndex();
}

void Tallix::setTopIndex(int value)
{
    d->checkIndex(value, QStringLiteral("TopIndex (Let)"));
    d->list->setTopIndex(value);
}

int Tallix::NewIndex() const
{
    return d->newIndex;
}

int Tallix::MouseIndex() const
{
    return d->mouseIndex;
}

bool Tallix::Selected(int Index) const
{
    d->checkIndex(Index, QStringLiteral("Selected (Get)"));
    return d->list->isSelected(Index);
}

void Tallix::setSelected(int Index, bool value)
{
    d->checkIndex(Index, QStringLiteral("Selected (Let)"), true);
    d->forIndexes(Index, [&](int i) { d->list->setSelected(i, value); });
    setItemChecked(Index, value);
    // In single selection the current item is the selection: making it current again
    // would undo the deselection.
    if (value || d->list->selectionMode() != InnerList::Selection::Single)
        setListIndex(Index);
}

int Tallix::SelCount() const
{
    if (d->checkboxesShown()) {
        int n = 0;
        for (int i = 0; i < ListCount(); ++i)
            n += d->view(i).Checked ? 1 : 0;
        return n;
    }
    if (d->list->selectionMode() == InnerList::Selection::Single)
        return -1;
    return d->list->selectedCount();
}

bool Tallix::ItemChecked(int Index) const
{
    d->checkIndex(Index, QStringLiteral("ItemChecked (Get)"));
    return d->view(Index).Checked;
}

void Tallix::setItemChecked(int Index, bool value)
{
    d->checkIndex(Index, QStringLiteral("ItemChecked (Let)"), true);
    d->forIndexes(Index, [&](int i) {
        // Unchecking an item without a record changes nothing it has.
        if (value || d->findRecord(i))
            d->record(i).Checked = value;
        d->list->updateEntry(i);
    });
}

QVariant Tallix::ItemData(int Index) const
{
    d->checkIndex(Index, QStringLiteral("ItemData (Get)"));
    return d->itemData(Index);
}

void Tallix::setItemData(int Index, const QVariant& value)
{
    d->checkIndex(Index, QStringLiteral("ItemData (Let)"));
    if (isInt(value) && !d->findRecord(Index))
        d->list->setData(Index, inlineValue(value.toInt()));
    else
        d->record(Index).Data = value;
}

QVariant Tallix::ItemPicture(int Index) const
{
    d->checkIndex(Index, QStringLiteral("ItemPicture (Get)"));
    return d->view(Index).Picture;
}

void Tallix::setItemPicture(int Index, const QVariant& value)
{
    d->checkIndex(Index, QStringLiteral("ItemPicture (Let)"), true);
    const bool none = isInt(value) && value.toInt() == 0;
    d->forIndexes(Index, [&](int i) {
        if (!none || d->findRecord(i))
            d->record(i).Picture = value;
        d->list->setEntryHeight(i, d->painter->MeasureHeight(d->view(i), d->list->text(i)));
        d->list->updateEntry(i);
    });
}

Picture Tallix::ItemPictureEx(int Index) const
{
    d->checkIndex(Index, QStringLiteral("ItemPictureEx (Get)"));
    return d->pictureOf(d->view(Index));
}

ColorValue Tallix::ItemColor(int Index) const
{
    d->checkIndex(Index, QStringLiteral("ItemColor (Get)"));
    return d->view(Index).Color;
}

void Tallix::setItemColor(int Index, ColorValue value)
{
    d->checkIndex(Index, QStringLiteral("ItemColor (Let)"));
    if (value != NoColor || d->findRecord(Index)) {
        ItemRecord& r = d->record(Index);
        r.Color = value;
        r.HasColor = value != NoColor;
    }
    d->list->updateEntry(Index);
}

ColorValue Tallix::ItemForeColor(int Index) const
{
    d->checkIndex(Index, QStringLiteral("ItemForeColor (Get)"));
    return d->foreColor(Index);
}

void Tallix::setItemForeColor(int Index, ColorValue value)
{
    d->checkIndex(Index, QStringLiteral("ItemForeColor (Let)"));
    if (value != d->settings.ForeColor || d->findRecord(Index))
        d->record(Index).ForeColor = value;
    d->list->updateEntry(Index);
}

QFont* Tallix::ItemFont(int Index)
{
    d->checkIndex(Index, QStringLiteral("ItemFont (Get)"));
    ItemRecord& r = d->record(Index);
    if (!r.Font)
        r.Font = std::make_unique<QFont>(font());
    return r.Font.get();
}

void Tallix::setItemFont(int Index, const QFont& value)
{
    d->checkIndex(Index, QStringLiteral("ItemFont (Set)"));
    d->record(Index).Font = std::make_unique<QFont>(value);
    d->list->updateEntry(Index);
}

int Tallix::ItemHeight(int Index) const
{
    d->checkIndex(Index, QStringLiteral("ItemHeight (Get)"));
    const int explicitHeight = d->view(Index).Height;
    return explicitHeight > 0 ? explicitHeight : d->list->entryHeight(Index);
}

void Tallix::setItemHeight(int Index, int value)
{
    d->checkIndex(Index, QStringLiteral("ItemHeight (Let)"), true);
    // The inner list lays itself out once after the batch, so it need not be hidden
    // meanwhile (hiding it would also take the keyboard focus away).
    d->forIndexes(Index, [&](int i) {
        if (value != 0 || d->findRecord(i))
            d->record(i).Height = value;
        d->list->setEntryHeight(i, value);
    });
}

// ---- methods ----------------------------------------------------------------------------

int Tallix::AddItem(const QString& Text, int Index, const QVariant& Picture, const QVariant& Data,
                    ColorValue ColorData, bool Checked, bool SetListIndex)
{
    if (Index < -1 || Index > ListCount())
        d->raiseError(TallixError::SubscriptOutOfRange, QStringLiteral("AddItem"));
    if (ListCount() >= std::numeric_limits<qint32>::max())
        d->raiseError(TallixError::OutOfMemory, QStringLiteral("AddItem"));
    // An item with an int of data and nothing else of its own needs no record.
    const bool plain = isInt(Data) && isInt(Picture) && Picture.toInt() == 0 && ColorData == NoColor && !Checked;
    int position = -1;
    bool recorded = false;
    try {
        qint64 value = inlineValue(plain ? Data.toInt() : 0);
        if (!plain) {
            ItemRecord r;
            r.Picture = Picture;
            r.Data = Data;
            r.ForeColor = d->settings.ForeColor;
            r.Color = ColorData;
            r.HasColor = ColorData != NoColor;
            r.Checked = Checked;
            d->records.push_back(std::move(r));
            recorded = true;
            value = qint64(d->records.size());
        }
        const ItemRecord& added = recorded ? d->records.back() : defaultRecord();
        position = d->list->addEntry(Text, Index, value, d->addedHeight(added, Text));
    } catch (const std::bad_alloc&) {
        // No room: the list is left as it was.
        if (recorded)
            d->records.pop_back();
        d->raiseError(TallixError::OutOfMemory, QStringLiteral("AddItem"));
    }
    if (!d->settings.WordWrap)
        d->oweWidth(recorded ? d->records.back() : defaultRecord(), Text);
    d->newIndex = position;
    if (SetListIndex)
        setListIndex(position);
    return position;
}

void Tallix::AddItems(const QList<int>& Data, const std::function<QString(qsizetype)>& Text)
{
    if (qint64(ListCount()) + Data.size() >= std::numeric_limits<qint32>::max())
        d->raiseError(TallixError::OutOfMemory, QStringLiteral("AddItems"));
    const auto text = [&](qsizetype i) { return Text ? Text(i) : QString(); };
    if (d->list->isSorted()) {
        for (qsizetype i = 0; i < Data.size(); ++i)
            AddItem(text(i), -1, 0, Data[i]);
        return;
    }
    const ItemRecord& plain = defaultRecord();
    const int first = ListCount();
    // Items without texts all measure alike: once for them all.
    const int textlessHeight = Text ? 0 : d->addedHeight(plain, QString());
    if (!Text && !Data.isEmpty() && !d->settings.WordWrap)
        d->oweWidth(plain, QString());
    try {
        d->list->appendEntries(int(Data.size()), [&](int i) {
            if (!Text)
                return NewEntry{QString(), inlineValue(Data[i]), textlessHeight};
            QString itemText = Text(i);
            const int height = d->addedHeight(plain, itemText);
            if (!d->settings.WordWrap)
                d->oweWidth(plain, itemText);
            return NewEntry{std::move(itemText), inlineValue(Data[i]), height};
        });
    } catch (const std::bad_alloc&) {
        d->raiseError(TallixError::OutOfMemory, QStringLiteral("AddItems"));
    }
    if (ListCount() > first)
        d->newIndex = ListCount() - 1;
}

void Tallix::RemoveItem(int Index)
{
    d->checkIndex(Index, QStringLiteral("RemoveItem"));
    const bool wasSelected = d->list->currentIndex() == Index;
    d->list->removeEntry(Index);
    d->newIndex = -1;
    if (wasSelected && ListCount() > 0)
        d->list->setCurrentIndex(qMin(Index, ListCount() - 1));
}

int Tallix::FindMatch(const QString& Text, bool MatchCase, int Start) const
{
    return d->list->find(Text, MatchCase, Start);
}

int Tallix::FindNext(const QString& Text, bool MatchCase)
{
    d->lastFind = FindMatch(Text, MatchCase, d->lastFind);
    return d->lastFind;
}

// ---- ready-made contents ----------------------------------------------------------------

void TallixPrivate::fillForStyle()
{
    switch (settings.Style) {
    case tqasStandardColors: q.AddStandardColorsList(); break;
    case tqasSystemColors: q.AddSystemColorsList(); break;
    case tqasFonts: q.AddFontsList(); break;
    case tqasFile: q.AddFiles(path, settings.Pattern, settings.IncludeFiles, settings.IncludeFolders); break;
    case tqasFontsWYSIWYG: {
        q.AddFontsList();
        for (int i = 0; i < q.ListCount(); ++i) {
            QFont f(q.List(i));
            f.setPointSizeF(q.font().pointSizeF());
            q.setItemHeight(i, QFontMetrics(f).height() + 6);
        }
        break;
    }
    default: break;
    }
}

void Tallix::AddFiles(const QString& Path, const QString& Pattern, bool IncludeFiles, bool IncludeFolders)
{
    if (!FileListing::FolderExists(Path))
        d->raiseError(FileListing::PathNotFound, QStringLiteral("AddFiles"), QStringLiteral("Path not found"));
    if (IncludeFolders)
        for (const QFileInfo& folder : FileListing::Folders(Path))
            AddItem(folder.fileName(), -1, FileListing::IconOf(folder).toVariant());
    if (!IncludeFiles)
        return;
    FileListing listing = d->settings.Listing();
    listing.Pattern = Pattern.isEmpty() ? QStringLiteral("*.*") : Pattern;
    for (const QFileInfo& file : listing.Files(Path))
        AddItem(file.fileName(), -1, FileListing::IconOf(file).toVariant());
}

void Tallix::AddFontsList()
{
    Clear();
    for (const QString& family : QFontDatabase::families())
        AddItem(family, -1, QVariant());
}

void Tallix::AddSystemColorsList()
{
    for (const ColorLists::Entry& e : ColorLists::SystemColors())
        AddItem(e.name, -1, 0, e.number, ColorValueOf(TranslateColor(e.color)));
}

void Tallix::AddStandardColorsList()
{
    for (const ColorLists::Entry& e : ColorLists::StandardColors())
        AddItem(e.name, -1, 0, e.number, e.color);
}

} // namespace tallix
