#pragma once

#include "tallix/OwnerDrawCanvas.h"
#include "tallix/TallixEnums.h"
#include "tallix/TallixGlobal.h"

#include <QVariantMap>
#include <QWidget>

#include <functional>
#include <memory>

class QDragMoveEvent;
class QDropEvent;
class QMimeData;

namespace tallix {

class InnerList;
class TallixPrivate;

// The owner-drawn list control ("TallixCtl.Tallix"). Items are positions of the inner
// list; everything else about an item lives in an item record found through the record
// index the inner-list entry stores. Misuse raises TallixError (380 invalid value, 9 bad
// index, 7 out of room).
class TALLIX_EXPORT Tallix : public QWidget
{
    Q_OBJECT
    // Saved with the host's form, each under its own name.
    Q_PROPERTY(tallix::TQAStyleConstants Style READ Style WRITE setStyle)
    Q_PROPERTY(bool Checkboxes READ Checkboxes WRITE setCheckboxes)
    Q_PROPERTY(tallix::TQAMultipleSelectConstants MultipleSelect READ MultipleSelect WRITE setMultipleSelect)
    Q_PROPERTY(bool Sorted READ Sorted WRITE setSorted)
    Q_PROPERTY(bool AllowItemDrag READ AllowItemDrag WRITE setAllowItemDrag)
    Q_PROPERTY(tallix::TQAOwnerdrawModeConstants OwnerdrawMode READ OwnerdrawMode WRITE setOwnerdrawMode)
    Q_PROPERTY(tallix::TQASizeModeConstants SizeMode READ SizeMode WRITE setSizeMode)
    Q_PROPERTY(qint32 FixedHeight READ FixedHeight WRITE setFixedHeight)
    Q_PROPERTY(bool WordWrap READ WordWrap WRITE setWordWrap)
    Q_PROPERTY(tallix::TQAAlignmentConstants Alignment READ Alignment WRITE setAlignment)
    Q_PROPERTY(bool FullRowSelect READ FullRowSelect WRITE setFullRowSelect)
    Q_PROPERTY(tallix::TQAHideSelectedConstants HideSelection READ HideSelection WRITE setHideSelection)
    Q_PROPERTY(qint32 LeftMargin READ LeftMargin WRITE setLeftMargin)
    Q_PROPERTY(qint32 RightMargin READ RightMargin WRITE setRightMargin)
    Q_PROPERTY(qint32 TextMargin READ TextMargin WRITE setTextMargin)
    Q_PROPERTY(qint32 Gap READ Gap WRITE setGap)
    Q_PROPERTY(qint32 ColorBoxWidth READ ColorBoxWidth WRITE setColorBoxWidth)
    Q_PROPERTY(qint32 ColorBoxHeight READ ColorBoxHeight WRITE setColorBoxHeight)
    Q_PROPERTY(tallix::TQAAppearanceConstants ColorBoxAppearance READ ColorBoxAppearance WRITE setColorBoxAppearance)
    Q_PROPERTY(tallix::TQAAppearanceConstants Appearance READ Appearance WRITE setAppearance)
    Q_PROPERTY(tallix::TQABorderStyleConstants BorderStyle READ BorderStyle WRITE setBorderStyle)
    Q_PROPERTY(qint64 BackColor READ BackColor WRITE setBackColor)
    Q_PROPERTY(qint64 ForeColor READ ForeColor WRITE setForeColor)
    Q_PROPERTY(qint64 HighlightBackColor READ HighlightBackColor WRITE setHighlightBackColor)
    Q_PROPERTY(qint64 HighlightForeColor READ HighlightForeColor WRITE setHighlightForeColor)
    Q_PROPERTY(qint64 DisabledBackColor READ DisabledBackColor WRITE setDisabledBackColor)
    Q_PROPERTY(qint64 DisabledForeColor READ DisabledForeColor WRITE setDisabledForeColor)
    Q_PROPERTY(qint64 MaskColor READ MaskColor WRITE setMaskColor)
    Q_PROPERTY(bool UseMaskColor READ UseMaskColor WRITE setUseMaskColor)
    Q_PROPERTY(widgetkit::Picture DefaultPicture READ DefaultPicture WRITE setDefaultPicture)
    Q_PROPERTY(bool Enabled READ Enabled WRITE setEnabled)
    Q_PROPERTY(QFont Font READ Font WRITE setFont)
    Q_PROPERTY(qint32 MousePointer READ MousePointer WRITE setMousePointer)
    Q_PROPERTY(widgetkit::Picture MouseIcon READ MouseIcon WRITE setMouseIcon)
    Q_PROPERTY(qint32 OLEDropMode READ OLEDropMode WRITE setOLEDropMode)
    Q_PROPERTY(QString ImageList READ ImageListName WRITE setImageListName)
    Q_PROPERTY(QString Pattern READ Pattern WRITE setPattern)
    Q_PROPERTY(bool IncludeFiles READ IncludeFiles WRITE setIncludeFiles)
    Q_PROPERTY(bool IncludeFolders READ IncludeFolders WRITE setIncludeFolders)
    Q_PROPERTY(bool Archive READ Archive WRITE setArchive)
    Q_PROPERTY(bool Hidden READ Hidden WRITE setHidden)
    Q_PROPERTY(bool Normal READ Normal WRITE setNormal)
    Q_PROPERTY(bool ReadOnly READ ReadOnly WRITE setReadOnly)
    Q_PROPERTY(bool System READ System WRITE setSystem)
    // Run time only.
    Q_PROPERTY(QString Path READ Path WRITE setPath STORED false)
    Q_PROPERTY(QString Text READ Text STORED false)
    Q_PROPERTY(int ListCount READ ListCount STORED false)
    Q_PROPERTY(int ListIndex READ ListIndex WRITE setListIndex STORED false)
    Q_PROPERTY(int TopIndex READ TopIndex WRITE setTopIndex STORED false)
    Q_PROPERTY(int NewIndex READ NewIndex STORED false)
    Q_PROPERTY(int SelCount READ SelCount STORED false)
    Q_PROPERTY(int MouseIndex READ MouseIndex STORED false)
    Q_PROPERTY(bool Redraw READ Redraw WRITE setRedraw STORED false)

public:
    explicit Tallix(QWidget* parent = nullptr);
    ~Tallix() override;

    // Saved properties. Setters take the stored number, so a value out of range can be
    // refused (error 380).
    TQAStyleConstants Style() const;
    void setStyle(qint32 value);
    bool Checkboxes() const;
    void setCheckboxes(bool value);
    TQAMultipleSelectConstants MultipleSelect() const;
    void setMultipleSelect(qint32 value);
    bool Sorted() const;
    void setSorted(bool value);
    bool AllowItemDrag() const;
    void setAllowItemDrag(bool value);
    TQAOwnerdrawModeConstants OwnerdrawMode() const;
    void setOwnerdrawMode(qint32 value);
    TQASizeModeConstants SizeMode() const;
    void setSizeMode(qint32 value);
    qint32 FixedHeight() const;
    void setFixedHeight(qint32 value);
    bool WordWrap() const;
    void setWordWrap(bool value);
    TQAAlignmentConstants Alignment() const;
    void setAlignment(qint32 value);
    bool FullRowSelect() const;
    void setFullRowSelect(bool value);
    TQAHideSelectedConstants HideSelection() const;
    void setHideSelection(qint32 value);
    qint32 LeftMargin() const;
    void setLeftMargin(qint32 value);
    qint32 RightMargin() const;
    void setRightMargin(qint32 value);
    qint32 TextMargin() const;
    void setTextMargin(qint32 value);
    qint32 Gap() const;
    void setGap(qint32 value);
    qint32 ColorBoxWidth() const;
    void setColorBoxWidth(qint32 value);
    qint32 ColorBoxHeight() const;
    void setColorBoxHeight(qint32 value);
    TQAAppearanceConstants ColorBoxAppearance() const;
    void setColorBoxAppearance(qint32 value);
    TQAAppearanceConstants Appearance() const;
    void setAppearance(qint32 value);
    TQABorderStyleConstants BorderStyle() const;
    void setBorderStyle(qint32 value);
    ColorValue BackColor() const;
    void setBackColor(ColorValue value);
    ColorValue ForeColor() const;
    void setForeColor(ColorValue value);
    ColorValue HighlightBackColor() const;
    void setHighlightBackColor(ColorValue value);
    ColorValue HighlightForeColor() const;
    void setHighlightForeColor(ColorValue value);
    ColorValue DisabledBackColor() const;
    void setDisabledBackColor(ColorValue value);
    ColorValue DisabledForeColor() const;
    void setDisabledForeColor(ColorValue value);
    ColorValue MaskColor() const;
    void setMaskColor(ColorValue value);
    bool UseMaskColor() const;
    void setUseMaskColor(bool value);
    Picture DefaultPicture() const;
    void setDefaultPicture(const Picture& value);
    bool Enabled() const { return isEnabled(); }
    QFont Font() const { return font(); }
    // No font is invalid (error 380).
    void setFont(const QFont* value);
    using QWidget::setFont;
    qint32 MousePointer() const;
    void setMousePointer(qint32 value);
    Picture MouseIcon() const;
    void setMouseIcon(const Picture& value);
    qint32 OLEDropMode() const;
    void setOLEDropMode(qint32 value);
    // The image list: a control on the host window named "name" or "name(index)".
    QString ImageListName() const;
    void setImageListName(const QString& value);
    QObject* ImageList() const;
    void setImageList(QObject* value);

    // File-list settings.
    QString Path() const;
    void setPath(const QString& value);
    QString Pattern() const;
    void setPattern(const QString& value);
    bool IncludeFiles() const;
    void setIncludeFiles(bool value);
    bool IncludeFolders() const;
    void setIncludeFolders(bool value);
    bool Archive() const;
    void setArchive(bool value);
    bool Hidden() const;
    void setHidden(bool value);
    bool Normal() const;
    void setNormal(bool value);
    bool ReadOnly() const;
    void setReadOnly(bool value);
    bool System() const;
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
    int NewIndex() const;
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
    int MouseIndex() const;
    void setRedraw(bool value);
    bool Redraw() const;
    InnerList* hWnd() const;
    QWidget* Parent() const { return parentWidget(); }

    // Methods.
    int AddItem(const QString& Text, int Index = -1, const QVariant& Picture = 0, const QVariant& Data = 0,
                ColorValue ColorData = NoColor, bool Checked = false, bool SetListIndex = false);
    // Adds one plain item (no picture, colour or check mark) for each of `Data`, with
    // the text `Text(i)` for the i-th (none without it): the same items AddItem adds
    // one by one, appended at once to an unsorted list, so filling a long list costs
    // little more than storing it. When memory runs out the items added so far stay.
    void AddItems(const QList<int>& Data, const std::function<QString(qsizetype)>& Text = {});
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
    friend class TallixPrivate;
    std::unique_ptr<TallixPrivate> d;
};

} // namespace tallix
