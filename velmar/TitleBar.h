#pragma once

#include "velmar/OleColour.h"
#include "velmar/PropertyBag.h"
#include "velmar/VelmarExport.h"

#include <QWidget>

namespace velmar {

class CommandButtonEX;
class PowerLabel;
class frmPopUp;

// A caption strip heading a pane: the caption on the left (as a drop-down button or plain
// text), an optional info text on the right, inside a one-pixel border.
class VELMAR_EXPORT TitleBar : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString Caption READ caption WRITE setCaption)
    Q_PROPERTY(QString InfoCaption READ infoCaption WRITE setInfoCaption)
    Q_PROPERTY(QColor BackColor READ backColor WRITE setBackColor)
    Q_PROPERTY(QColor ForeColor READ foreColor WRITE setForeColor)
    Q_PROPERTY(QFont Font READ font WRITE setFont)
    Q_PROPERTY(QColor BorderColor READ borderColor WRITE setBorderColor)
    Q_PROPERTY(int MaxDropDown READ maxDropDown WRITE setMaxDropDown)
    Q_PROPERTY(bool LinkCaptionToList READ linkCaptionToList WRITE setLinkCaptionToList)
    Q_PROPERTY(TitleBarStyle TitleBarStyle READ titleBarStyle WRITE setTitleBarStyle)
    Q_PROPERTY(int ListIndex READ listIndex WRITE setListIndex)
    Q_PROPERTY(int ListCount READ listCount)
    Q_PROPERTY(int NewIndex READ newIndex)

public:
    enum TitleBarStyle { tbsShowList = 0, tbsRaiseButtonClick = 1, tbsTextOnly = 2 };
    Q_ENUM(TitleBarStyle)

    explicit TitleBar(QWidget* parent = nullptr);

    // A bar newly placed on a window: its list shows no rows until MaxDropDown is set.
    void InitNewControl();

    QString caption() const { return m_caption; }
    void setCaption(const QString& caption);
    QString infoCaption() const;
    void setInfoCaption(const QString& caption);
    QColor backColor() const { return OleColour::Resolve(m_backColor, palette()); }
    void setBackColor(const QColor& colour);
    QColor foreColor() const { return OleColour::Resolve(m_foreColor, palette()); }
    void setForeColor(const QColor& colour);
    QColor borderColor() const { return OleColour::Resolve(m_borderColor, palette()); }
    void setBorderColor(const QColor& colour);
    int maxDropDown() const { return m_maxDropDown; }
    void setMaxDropDown(int rows) { m_maxDropDown = rows; }
    bool linkCaptionToList() const { return m_linkCaptionToList; }
    void setLinkCaptionToList(bool link) { m_linkCaptionToList = link; }
    TitleBarStyle titleBarStyle() const { return m_style; }
    void setTitleBarStyle(TitleBarStyle style);
    int listIndex() const;
    void setListIndex(int index);
    int listCount() const;
    int newIndex() const { return m_newIndex; }
    QString List(int index) const;
    int ItemData(int index) const;
    void setItemData(int index, const QVariant& data);

    void AddItem(const QString& Text, int Index = -1);
    void RemoveItem(int Index);
    void Clear();

    void ReadProperties(const PropertyBag& bag);
    void WriteProperties(PropertyBag& bag) const;

Q_SIGNALS:
    void Click();
    void ButtonClick(float X, float Y);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void Layout();
    void SpreadFont();
    void SpreadColours();
    void SizeDropDown(const QString& text);
    void OnButtonClick();
    void OnChoice(int index);

    CommandButtonEX* m_dropDown;
    PowerLabel* m_captionLabel;
    PowerLabel* m_infoLabel;
    frmPopUp* m_popUp;
    QString m_caption;
    QString m_longestText;
    quint32 m_backColor = OleColour::WindowBackground;
    quint32 m_foreColor = OleColour::ButtonText;
    quint32 m_borderColor = OleColour::ButtonFace;
    int m_maxDropDown = 5;
    bool m_linkCaptionToList = false;
    TitleBarStyle m_style = tbsShowList;
    int m_newIndex = -1;
};

} // namespace velmar
