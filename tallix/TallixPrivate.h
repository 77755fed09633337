#pragma once

#include "tallix/CanvasSurface.h"
#include "tallix/FileListing.h"
#include "tallix/InnerListHost.h"
#include "tallix/ItemRecord.h"
#include "tallix/Tallix.h"
#include "tallix/TextDrawing.h"

#include <QFontMetrics>
#include <QPointer>

#include <array>
#include <optional>
#include <vector>

namespace tallix {

class InnerList;
class ItemPainter;

// The saved settings kept as plain values, with the values a new list takes.
struct TallixSettings {
    qint32 Style = tqasNormal;
    bool Checkboxes = false;
    qint32 MultipleSelect = tqamsNone;
    bool Sorted = false;
    bool AllowItemDrag = false;
    qint32 OwnerdrawMode = tqaodNone;
    qint32 SizeMode = tqasmAuto;
    qint32 FixedHeight = 0;
    bool WordWrap = false;
    qint32 Alignment = tqaaLeftJustify;
    bool FullRowSelect = true;
    qint32 HideSelection = tqahsNormal;
    qint32 LeftMargin = 2;
    qint32 RightMargin = 2;
    qint32 TextMargin = 0;
    qint32 Gap = 4;
    qint32 ColorBoxWidth = 24;
    qint32 ColorBoxHeight = 26;
    qint32 ColorBoxAppearance = tqaa3D;
    qint32 Appearance = tqaa3D;
    qint32 BorderStyle = tqabsFixedSingle;
    ColorValue BackColor = SystemColorValue(colorWindow);
    ColorValue ForeColor = SystemColorValue(colorWindowText);
    ColorValue HighlightBackColor = SystemColorValue(colorHighlight);
    ColorValue HighlightForeColor = SystemColorValue(colorHighlightText);
    ColorValue DisabledBackColor = SystemColorValue(colorButtonFace);
    ColorValue DisabledForeColor = SystemColorValue(colorGrayText);
    ColorValue MaskColor = RgbValue(255, 0, 255);
    bool UseMaskColor = true;
    qint32 MousePointer = 0;
    qint32 OLEDropMode = 0;
    bool IncludeFiles = false;
    bool IncludeFolders = false;
    QString Pattern = QStringLiteral("*.*");
    bool Archive = true;
    bool Hidden = false;
    bool Normal = true;
    bool ReadOnly = true;
    bool System = false;

    // The file listing with the pattern and attribute filters above.
    FileListing Listing() const;
};

// The settings of TallixSettings by name; TallixProperties.cpp holds what each one is
// checked against and what a change of it sets off.
enum class Setting {
    Style, Checkboxes, MultipleSelect, Sorted, AllowItemDrag, OwnerdrawMode, SizeMode, FixedHeight, WordWrap,
    Alignment, FullRowSelect, HideSelection, LeftMargin, RightMargin, TextMargin, Gap, ColorBoxWidth,
    ColorBoxHeight, ColorBoxAppearance, Appearance, BorderStyle, BackColor, ForeColor, HighlightBackColor,
    HighlightForeColor, DisabledBackColor, DisabledForeColor, MaskColor, UseMaskColor, MousePointer, OLEDropMode,
    IncludeFiles, IncludeFolders, Archive, Hidden, Normal, ReadOnly, System
};

// What lies behind the list control's public face: its settings, item records, inner
// list and painting objects, and its answers to the inner list.
class TallixPrivate final : public InnerListHost {
public:
    explicit TallixPrivate(Tallix& control);
    ~TallixPrivate() override;

    [[noreturn]] void raiseError(qint32 number, const QString& member, const QString& description = {}) const;
    void checkIndex(int index, const QString& member, bool allowAll = false) const;

    // Settings (TallixProperties.cpp).
    void change(Setting setting, qint32 value);
    void change(Setting setting, bool value);
    void change(Setting setting, ColorValue value);
    // Sets off what a change of settings asks for (the effects of the settings table).
    void apply(unsigned effects);
    // The settings of a saved bag, each missing one at its default; nothing changes when a
    // value is out of range (error 380).
    void read(const QVariantMap& bag);
    void write(QVariantMap& bag) const;
    void applyBorder();
    void applyColors();
    void applyMousePointer();
    void refreshFileList();

    // Items (TallixItems.cpp). Only items with more than an int of data and default
    // properties have a record; the inner list holds the others' data itself.
    // The item's record, or null while it has none.
    ItemRecord* findRecord(int position);
    const ItemRecord* findRecord(int position) const;
    // The item's record, made when it has none, for changing it.
    ItemRecord& record(int position);
    // The item's record for reading: its own, or the record of an item with defaults
    // (whose data and fore colour are read through itemData and foreColor).
    const ItemRecord& view(int position) const;
    QVariant itemData(int position) const;
    ColorValue foreColor(int position) const;
    Picture pictureOf(const ItemRecord& record) const;
    QObject* resolveImageList();
    Picture pictureFromImageList(const QVariant& key) const;
    // The height an item is added with: final, or (0 or less) the base of a measurement
    // owed until the height is needed.
    int addedHeight(const ItemRecord& record, const QString& text) const;
    // The item's width is owed to the horizontal extent until the extent is used.
    void oweWidth(const ItemRecord& record, const QString& text);
    // Heights and widths still owed, measured with the font they were owed under.
    void settleMeasurements();
    void remeasureAll();
    void fillForStyle();
    template <typename F>
    void forIndexes(int Index, F&& f);

    // The list (Tallix.cpp).
    void createInnerList();
    void repaintItems();
    void fontChanged();
    bool checkboxesShown() const { return settings.Checkboxes || settings.Style == tqasCheckbox; }
    bool isFontStyle() const { return settings.Style == tqasFonts || settings.Style == tqasFontsWYSIWYG; }
    // Metrics of the font items are measured with, kept until it changes.
    const QFontMetrics& metrics() const;

    // Input (TallixInput.cpp).
    void toggleCheck();
    int scrollIndexAtPointer() const;

    // InnerListHost
    void drawEntry(QPainter& painter, int position, const QRect& rect, bool selected, bool focus) override;
    int measureEntry(int position, int base) override;
    void settleExtent() override;
    void mouseMessage(MouseKind kind, const QMouseEvent& event) override;
    void keyDown(int& key, int& shift) override;
    void keyPress(int& character) override;
    void keyUp(int& key, int& shift) override;
    void characterHandled(int character) override;
    void selectionChanged() override;
    void scrolled(Qt::Orientation orientation) override;
    bool dragStart(int source) override;
    void dragOver(int target) override;
    void dragDropped(int source, int target) override;
    void dragCancelled() override;

    Tallix& q;
    InnerList* list = nullptr;
    std::unique_ptr<ItemPainter> painter;
    CanvasSurface surface;
    // Records, numbered from 1 in the inner list's entry values; they outlive the
    // removal of their item until the list is cleared.
    std::vector<ItemRecord> records;
    TallixSettings settings;
    Picture defaultPicture;
    Picture mouseIcon;
    QString imageListName;
    QPointer<QObject> imageList;
    QString path;

    // The font items are measured with: the control's, until a change of it has settled
    // what was owed under the old one.
    QFont measureFont;
    mutable std::optional<QFontMetrics> measureMetrics;
    // Fits items' texts, measured or drawn.
    TextFitting textFitting;
    // Widths owed to the horizontal extent: an upper bound of each, so that settling
    // shapes only the texts that could still widen the extent.
    struct OwedWidth {
        int bound;
        int base;
        QString text;
    };
    std::vector<OwedWidth> owedWidths;
    // The widest item width known so far, -1 before the first.
    int widestItem = -1;

    int newIndex = -1;
    int mouseIndex = -1;
    int lastFind = -1;
    qint16 pressedButton = 0;
    QPoint lastMouse{-1, -1};
    bool doubleClicking = false;
    bool redraw = true;
};

template <typename F>
void TallixPrivate::forIndexes(int Index, F&& f)
{
    if (Index != -1) {
        f(Index);
        return;
    }
    for (int i = 0; i < q.ListCount(); ++i)
        f(i);
}

} // namespace tallix
