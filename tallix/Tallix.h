#pragma once

#include "CanvasSurface.h"
#include "ColorValue.h"
#include "FileListing.h"
#include "InnerListHost.h"
#include "ItemRecord.h"
#include "OwnerDrawCanvas.h"
#include "Picture.h"
#include "TallixEnums.h"

#include <QFontMetrics>
#include <QPointer>
#include <QVariantMap>
#include <QWidget>
#include <array>
#include <optional>
#include <vector>

class QDrag;
class QDropEvent;
class QDragMoveEvent;
class QMimeData;

namespace tallix {

class InnerList;
class ItemPainter;

// The owner-drawn list control ("TallixCtl.Tallix"). Items are positions of
// the inner list; everything else about an item lives in an ItemRecord found
// through the record index the inner-list entry stores. Misuse raises
// TallixError (380 invalid value, 9 bad index, 7 out of room).
class TALLIX_EXPORT Tallix : public QWidget, private InnerListHost {
    Q_OBJECT
    friend class ItemPainter;

public:
    explicit Tallix(QWidget* parent = nullptr);
    ~Tallix() override;

    // Saved properties.
    qint32 Style() const { return m_style; }
    void setStyle(qint32 value);
    bool Checkboxes() const { return m_checkboxes; }
    void setCheckboxes(bool value);
    qint32 MultipleSelect() const { return m_multipleSelect; }
    void setMultipleSelect(qint32 value);
    bool Sorted() const { return m_sorted; }
    void setSorted(bool value);
    bool AllowItemDrag() const { return m_allowItemDrag; }
    void setAllowItemDrag(bool value);
    qint32 OwnerdrawMode() const { return m_ownerdrawMode; }
    void setOwnerdrawMode(qint32 value);
    qint32 SizeMode() const { return m_sizeMode; }
    void setSizeMode(qint32 value);
    qint32 FixedHeight() const { return m_fixedHeight; }
    void setFixedHeight(qint32 value);
    bool WordWrap() const { return m_wordWrap; }
    void setWordWrap(bool value);
    qint32 Alignment() const { return m_alignment; }
    void setAlignment(qint32 value);
    bool FullRowSelect() const { return m_fullRowSelect; }
    void setFullRowSelect(bool value);
    qint32 HideSelection() const { return m_hideSelection; }
    void setHideSelection(qint32 value);
    qint32 LeftMargin() const { return m_leftMargin; }
    void setLeftMargin(qint32 value);
    qint32 RightMargin() const { return m_rightMargin; }
    void setRightMargin(qint32 value);
    qint32 TextMargin() const { return m_textMargin; }
    void setTextMargin(qint32 value);
    qint32 Gap() const { return m_gap; }
    void setGap(qint32 value);
    qint32 ColorBoxWidth() const { return m_colorBoxWidth; }
    void setColorBoxWidth(qint32 value);
    qint32 ColorBoxHeight() const { return m_colorBoxHeight; }
    void setColorBoxHeight(qint32 value);
    qint32 ColorBoxAppearance() const { return m_colorBoxAppearance; }
    void setColorBoxAppearance(qint32 value);
    qint32 Appearance() const { return m_appearance; }
    void setAppearance(qint32 value);
    qint32 BorderStyle() const { return m_borderStyle; }
    void setBorderStyle(qint32 value);
    ColorValue BackColor() const { return m_backColor; }
    void setBackColor(ColorValue value);
    ColorValue ForeColor() const { return m_foreColor; }
    void setForeColor(ColorValue value);
    ColorValue HighlightBackColor() const { return m_highlightBackColor; }
    void setHighlightBackColor(ColorValue value);
    ColorValue HighlightForeColor() const { return m_highlightForeColor; }
    void setHighlightForeColor(ColorValue value);
    ColorValue DisabledBackColor() const { return m_disabledBackColor; }
    void setDisabledBackColor(ColorValue value);
    ColorValue DisabledForeColor() const { return m_disabledForeColor; }
    void setDisabledForeColor(ColorValue value);
    ColorValue MaskColor() const { return m_maskColor; }
    void setMaskColor(ColorValue value);
    bool UseMaskColor() const { return m_useMaskColor; }
    void setUseMaskColor(bool value);
    Picture DefaultPicture() const { return m_defaultPicture; }
    void setDefaultPicture(const Picture& value);
    bool Enabled() const { return isEnabled(); }
    QFont Font() const { return font(); }
    // No font is invalid (error 380).
    void setFont(const QFont* value);
    using QWidget::setFont;
    qint32 MousePointer() const { return m_mousePointer; }
    void setMousePointer(qint32 value);
    Picture MouseIcon() const { return m_mouseIcon; }
    void setMouseIcon(const Picture& value);
    qint32 OLEDropMode() const { return m_oleDropMode; }
    void setOLEDropMode(qint32 value);
    // The image list: a control on the host window named "name" or "name(index)".
    QString ImageListName() const { return m_imageListName; }
    void setImageListName(const QString& value);
    QObject* ImageList() const { return m_imageList; }
    void setImageList(QObject* value);

    // File-list settings.
    QString Path() const { return m_path; }
    void setPath(const QString& value);
    QString Pattern() const { return m_files.Pattern; }
    void setPattern(const QString& value);
    bool IncludeFiles() const { return m_includeFiles; }
    void setIncludeFiles(bool value);
    bool IncludeFolders() const { return m_includeFolders; }
    void setIncludeFolders(bool value);
    bool Archive() const { return m_files.Archive; }
    void setArchive(bool value);
    bool Hidden() const { return m_files.Hidden; }
    void setHidden(bool value);
    bool Normal() const { return m_files.Normal; }
    void setNormal(bool value);
    bool ReadOnly() const { return m_files.ReadOnly; }
    void setReadOnly(bool value);
    bool System() const { return m_files.System; }
    void setSystem(bool value);

    // Run-time properties; Index is a 0-based position.
    QString Text() const;
    QString List(int Index) const;
    void setList(int Index, const QString& value);
    int ListCount() const;
    int ListIndex() const;
    void setListIndex(int value);
    int TopIndex() const;
    void setTopIndex(int value);
    int NewIndex() const { return m_newIndex; }
    bool Selected(int Index) const;
    void setSelected(int Index, bool value);
    int SelCount() const;
    bool ItemChecked(int Index) const;
    void setItemChecked(int Index, bool value);
    QVariant ItemData(int Index) const;
    void setItemData(int Index, const QVariant& value);
    QVariant ItemPicture(int Index) const;
    void setItemPicture(int Index, const QVariant& value);
    Picture ItemPictureEx(int Index) const;
    ColorValue ItemColor(int Index) const;
    void setItemColor(int Index, ColorValue value);
    ColorValue ItemForeColor(int Index) const;
    void setItemForeColor(int Index, ColorValue value);
    QFont* ItemFont(int Index);
    void setItemFont(int Index, const QFont& value);
    int ItemHeight(int Index) const;
    void setItemHeight(int Index, int value);
    int MouseIndex() const { return m_mouseIndex; }
    void setRedraw(bool value);
    bool Redraw() const { return m_redraw; }
    InnerList* hWnd() const { return m_list; }
    QWidget* Parent() const { return parentWidget(); }

    // Methods.
    int AddItem(const QString& Text, int Index = -1, const QVariant& Picture = 0, const QVariant& Data = 0,
                ColorValue ColorData = NoColor, bool Checked = false, bool SetListIndex = false);
    void RemoveItem(int Index);
    void Clear();
    void Refresh();
    int FindMatch(const QString& Text, bool MatchCase = false, int Start = -1) const;
    int FindNext(const QString& Text, bool MatchCase = false);
    void AddFiles(const QString& Path, const QString& Pattern = QStringLiteral("*.*"), bool IncludeFiles = true,
                  bool IncludeFolders = false);
    void AddFontsList();
    void AddSystemColorsList();
    void AddStandardColorsList();
    void About();
    void OLEDrag();

    // The host window's property bag.
    QVariantMap WriteProperties() const;
    void ReadProperties(const QVariantMap& bag);

    // "major.minor", with ".revision" when it is not 0.
    static QString VersionText();

Q_SIGNALS:
    void Click();
    void DblClick();
    void MouseDown(qint16& Button, qint16& Shift, float& X, float& Y);
    void MouseMove(qint16& Button, qint16& Shift, float& X, float& Y);
    void MouseUp(qint16& Button, qint16& Shift, float& X, float& Y);
    void KeyDown(int& KeyCode, qint16& Shift);
    void KeyPress(int& KeyAscii);
    void KeyUp(int& KeyCode, qint16& Shift);
    void RightClick(int ItemIndex);
    void HScroll();
    void VScroll(int ScrollIndex);
    void ItemCheck(int ItemIndex, bool State);
    void ItemDragStart(int DragIndex, bool& Cancel);
    void ItemDragCancelled();
    void ItemDragDropped(int OriginalIndex, int DropIndex, bool& Cancel);
    void ItemDrag(int DragIndex);
    void OLECompleteDrag(Qt::DropAction& Effect);
    void OLEDragDrop(QDropEvent* Event);
    void OLEDragOver(QDragMoveEvent* Event);
    void OLEGiveFeedback(Qt::DropAction Effect);
    void OLESetData(QMimeData* Data);
    void OLEStartDrag(QMimeData* Data, Qt::DropActions& AllowedEffects);
    void OwnerDraw(int ItemIndex, tallix::OwnerDrawCanvas& DrawingCanvas, bool IsSelected, bool InFocus,
                   bool& Cancel);
    void ItemPictureClick(int ItemIndex);
    void ItemPictureDblClick(int ItemIndex);
    void ItemClick(int ItemIndex);
    void ItemDblClick(int ItemIndex);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // InnerListHost
    void drawEntry(QPainter& painter, int position, const QRect& rect, bool selected, bool focus) override;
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

    [[noreturn]] void raiseError(qint32 number, const QString& member, const QString& description = {}) const;
    void checkIndex(int index, const QString& member, bool allowAll = false) const;
    void checkRange(qint32 value, qint32 low, qint32 high, const QString& member) const;
    ItemRecord& record(int position);
    const ItemRecord& record(int position) const;
    void createInnerList();
    void repaintItems();
    void measure(int position);
    void measureAll();
    void widenExtent(int position);
    void toggleCheck();
    void fillForStyle();
    void applyBorder();
    void applyColors();
    void applyMousePointer();
    void refreshFileList();
    QObject* resolveImageList();
    Picture pictureFromImageList(const QVariant& key) const;
    int scrollIndexAtPointer() const;
    // Metrics of the control's font, kept until the font changes.
    const QFontMetrics& metrics() const;
    // Advances of the Latin-1 characters in the control's font.
    const std::array<int, 256>& latin1Advances() const;
    bool checkboxesShown() const { return m_checkboxes || m_style == tqasCheckbox; }
    bool isFontStyle() const { return m_style == tqasFonts || m_style == tqasFontsWYSIWYG; }
    template <typename F>
    void forIndexes(int Index, F&& f);

    InnerList* m_list = nullptr;
    mutable std::optional<QFontMetrics> m_metrics;
    mutable std::optional<std::array<int, 256>> m_latin1Advances;
    std::unique_ptr<ItemPainter> m_painter;
    CanvasSurface m_surface;
    std::vector<ItemRecord> m_records;

    qint32 m_style = tqasNormal;
    bool m_checkboxes = false;
    qint32 m_multipleSelect = tqamsNone;
    bool m_sorted = false;
    bool m_allowItemDrag = false;
    qint32 m_ownerdrawMode = tqaodNone;
    qint32 m_sizeMode = tqasmAuto;
    qint32 m_fixedHeight = 0;
    bool m_wordWrap = false;
    qint32 m_alignment = tqaaLeftJustify;
    bool m_fullRowSelect = true;
    qint32 m_hideSelection = tqahsNormal;
    qint32 m_leftMargin = 2;
    qint32 m_rightMargin = 2;
    qint32 m_textMargin = 0;
    qint32 m_gap = 4;
    qint32 m_colorBoxWidth = 24;
    qint32 m_colorBoxHeight = 26;
    qint32 m_colorBoxAppearance = tqaa3D;
    qint32 m_appearance = tqaa3D;
    qint32 m_borderStyle = tqabsFixedSingle;
    ColorValue m_backColor = SystemColorValue(colorWindow);
    ColorValue m_foreColor = SystemColorValue(colorWindowText);
    ColorValue m_highlightBackColor = SystemColorValue(colorHighlight);
    ColorValue m_highlightForeColor = SystemColorValue(colorHighlightText);
    ColorValue m_disabledBackColor = SystemColorValue(colorButtonFace);
    ColorValue m_disabledForeColor = SystemColorValue(colorGrayText);
    ColorValue m_maskColor = RgbValue(255, 0, 255);
    bool m_useMaskColor = true;
    Picture m_defaultPicture;
    qint32 m_mousePointer = 0;
    Picture m_mouseIcon;
    qint32 m_oleDropMode = 0;
    QString m_imageListName;
    QPointer<QObject> m_imageList;

    QString m_path;
    FileListing m_files;
    bool m_includeFiles = false;
    bool m_includeFolders = false;

    int m_newIndex = -1;
    int m_mouseIndex = -1;
    int m_lastFind = -1;
    qint16 m_pressedButton = 0;
    QPoint m_lastMouse{-1, -1};
    bool m_doubleClicking = false;
    bool m_redraw = true;
};

} // namespace tallix
