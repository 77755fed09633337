#include "velmar/TitleBar.h"

#include "velmar/CaptionText.h"
#include "velmar/CommandButtonEX.h"
#include "velmar/PowerLabel.h"
#include <widgetkit/Twips.h>
#include "velmar/frmPopUp.h"

#include <QEvent>
#include <QListWidget>
#include <QPainter>

#include <optional>

namespace velmar {

using namespace widgetkit;

namespace {

const QColor kArrowMask(0, 8, 90);

// A 7 x 4 down-pointing white triangle on the mask colour.
QPixmap DownArrow()
{
    QImage arrow(7, 4, QImage::Format_RGB32);
    arrow.fill(kArrowMask);
    for (int row = 0; row < 4; ++row)
        for (int x = row; x < 7 - row; ++x)
            arrow.setPixel(x, row, qRgb(255, 255, 255));
    return QPixmap::fromImage(arrow);
}

} // namespace

struct TitleBar::Private
{
    CommandButtonEX* dropDown = nullptr;
    PowerLabel* captionLabel = nullptr;
    PowerLabel* infoLabel = nullptr;
    frmPopUp* popUp = nullptr;
    QString caption;
    QString longestText;
    ColorValue backColor = SystemColorValue(colorWindow);
    ColorValue foreColor = SystemColorValue(colorButtonText);
    ColorValue borderColor = SystemColorValue(colorButtonFace);
    int maxDropDown = 5;
    bool linkCaptionToList = false;
    TitleBarStyle style = tbsShowList;
    int newIndex = -1;
    // The caption's width as last measured, and what it was measured for.
    struct Measured {
        QString caption;
        QFont font;
        QSize dpi;
        int width = 0;
    };
    std::optional<Measured> measured;
};

TitleBar::TitleBar(QWidget* parent)
    : QWidget(parent)
    , d(std::make_unique<Private>())
{
    d->dropDown = new CommandButtonEX(this);
    d->captionLabel = new PowerLabel(this);
    d->infoLabel = new PowerLabel(this);
    d->popUp = new frmPopUp(this);
    d->dropDown->setObjectName(QStringLiteral("cmdDropDown"));
    d->dropDown->setAlignment(CommandButtonEX::buttonalignRight);
    d->dropDown->setUseMaskColor(true);
    d->dropDown->setMaskColor(kArrowMask);
    d->dropDown->setBorderStyleNormal(CommandButtonEX::bbsNone);
    d->dropDown->setNormalPicture(DownArrow());
    d->dropDown->setFocusPolicy(Qt::NoFocus);

    const QColor highlightText = TranslateColor(SystemColorValue(colorHighlightText), palette());
    d->captionLabel->setObjectName(QStringLiteral("pwlCaption"));
    d->captionLabel->setTextStyle(PowerLabel::textstyleCentreLeft);
    d->captionLabel->setLineStyle(PowerLabel::linestyleNone);
    d->captionLabel->setForeColor(highlightText);
    d->captionLabel->hide();
    d->infoLabel->setObjectName(QStringLiteral("pwlInfo"));
    d->infoLabel->setTextStyle(PowerLabel::textstyleCentreRight);
    d->infoLabel->setLineStyle(PowerLabel::linestyleNone);
    d->infoLabel->setForeColor(highlightText);

    connect(d->dropDown, &CommandButtonEX::Click, this, &TitleBar::OnButtonClick);
    connect(d->popUp, &frmPopUp::ListIndexChanged, this, &TitleBar::OnChoice);
    SpreadColours();
    SpreadFont();
}

TitleBar::~TitleBar() = default;

QString TitleBar::caption() const
{
    return d->caption;
}

QColor TitleBar::backColor() const
{
    return TranslateColor(d->backColor, palette());
}

QColor TitleBar::foreColor() const
{
    return TranslateColor(d->foreColor, palette());
}

QColor TitleBar::borderColor() const
{
    return TranslateColor(d->borderColor, palette());
}

int TitleBar::maxDropDown() const
{
    return d->maxDropDown;
}

void TitleBar::setMaxDropDown(int rows)
{
    d->maxDropDown = rows;
}

bool TitleBar::linkCaptionToList() const
{
    return d->linkCaptionToList;
}

void TitleBar::setLinkCaptionToList(bool link)
{
    d->linkCaptionToList = link;
}

TitleBar::TitleBarStyle TitleBar::titleBarStyle() const
{
    return d->style;
}

int TitleBar::newIndex() const
{
    return d->newIndex;
}

void TitleBar::InitNewControl()
{
    SpreadFont();
    d->maxDropDown = 0;
}

void TitleBar::setCaption(const QString& caption)
{
    d->caption = caption;
    d->dropDown->setCaption(caption);
    d->dropDown->setToolTipText(caption);
    d->captionLabel->setCaption(caption);
    setToolTip(caption);
    Layout();
}

QString TitleBar::infoCaption() const
{
    return d->infoLabel->caption();
}

void TitleBar::setInfoCaption(const QString& caption)
{
    // A count set again after each change of a list is mostly the same.
    if (caption == infoCaption())
        return;
    d->infoLabel->setCaption(caption);
}

void TitleBar::setBackColor(const QColor& colour)
{
    d->backColor = ColorValueOf(colour);
    SpreadColours();
}

void TitleBar::setForeColor(const QColor& colour)
{
    d->foreColor = ColorValueOf(colour);
    SpreadColours();
}

void TitleBar::setBorderColor(const QColor& colour)
{
    d->borderColor = ColorValueOf(colour);
    update();
}

void TitleBar::SpreadColours()
{
    const QColor back = backColor();
    const QColor fore = foreColor();
    d->dropDown->setBackColor(back);
    d->captionLabel->setBackColor(back);
    d->infoLabel->setBackColor(back);
    d->dropDown->setForeColor(fore);
    d->dropDown->setHoverColor(fore);
    QPalette listPalette = d->popUp->lstOptions()->palette();
    listPalette.setColor(QPalette::Base, back);
    listPalette.setColor(QPalette::Text, fore);
    d->popUp->lstOptions()->setPalette(listPalette);
    update();
}

void TitleBar::SpreadFont()
{
    const QFont own = font();
    d->dropDown->setFont(own);
    d->popUp->lstOptions()->setFont(own);
    d->captionLabel->setFont(own);
    QFont info(own.family());
    info.setPointSizeF(qMin(10.0, FontPointsExact(own, logicalDpiY())));
    d->infoLabel->setFont(info);
    Layout();
}

void TitleBar::setTitleBarStyle(TitleBarStyle style)
{
    d->style = style;
    d->dropDown->setVisible(style != tbsTextOnly);
    d->captionLabel->setVisible(style == tbsTextOnly);
}

void TitleBar::Layout()
{
    const int onePixel = 1;
    // The bar is laid out again whenever its neighbours change its size: the
    // caption is measured again only when it, the font or the resolution did.
    const QSize dpi(logicalDpiX(), logicalDpiY());
    if (!d->measured || d->measured->caption != d->caption || d->measured->font != font() || d->measured->dpi != dpi)
        d->measured = Private::Measured{d->caption, font(), dpi, TextExtent(*this, d->caption, font()).width()};
    const int textWidth = d->measured->width;
    const int inner = width();
    const int pad = Twips::ToPixelsX(this, 360);
    const int buttonWidth = textWidth + pad + 2 * onePixel <= inner ? textWidth + pad : inner - 2 * onePixel;
    const int pieceHeight = height() - 2 * onePixel;
    // A piece given a negative size keeps its last place.
    if (buttonWidth >= 0 && pieceHeight >= 0) {
        d->dropDown->setGeometry(onePixel, onePixel, buttonWidth, pieceHeight);
        d->captionLabel->setGeometry(onePixel + Twips::ToPixelsX(this, 120), onePixel, buttonWidth, pieceHeight);
    }
    const int infoX = buttonWidth + onePixel;
    const int infoWidth = width() - infoX - Twips::ToPixelsX(this, 120);
    if (infoWidth >= 0 && pieceHeight >= 0)
        d->infoLabel->setGeometry(infoX, onePixel, infoWidth, pieceHeight);
}

void TitleBar::SizeDropDown(const QString& text)
{
    const QFont own = font();
    const int textWidth = TextExtent(*this, text, own).width();
    if (textWidth > TextExtent(*this, d->longestText, own).width()) {
        d->longestText = text;
        d->popUp->resize(textWidth + Twips::ToPixelsX(this, 240), d->popUp->height());
    }
    const int rowHeight = TextExtent(*this, d->longestText, own).height();
    const int margin = Twips::ToPixelsY(this, 120);
    const int count = listCount();
    if (count <= d->maxDropDown) {
        d->popUp->resize(d->popUp->width(), count * rowHeight + margin);
        return;
    }
    d->popUp->resize(d->popUp->width() + Twips::ToPixelsX(this, 120), d->maxDropDown * rowHeight + margin);
}

void TitleBar::AddItem(const QString& Text, int /*Index*/)
{
    auto* item = new QListWidgetItem(Text);
    const QSize extent = TextExtent(*this, Text, font());
    item->setSizeHint(QSize(extent.width(), extent.height()));
    d->popUp->lstOptions()->addItem(item);
    d->newIndex = listCount() - 1;
    SizeDropDown(Text);
}

void TitleBar::RemoveItem(int Index)
{
    delete d->popUp->lstOptions()->takeItem(Index);
    d->newIndex = -1;
}

void TitleBar::Clear()
{
    d->popUp->lstOptions()->clear();
    d->newIndex = -1;
}

int TitleBar::listIndex() const
{
    return d->popUp->lstOptions()->currentRow();
}

void TitleBar::setListIndex(int index)
{
    d->popUp->lstOptions()->setCurrentRow(index);
    if (index >= 0 && index < listCount())
        OnChoice(index);
}

int TitleBar::listCount() const
{
    return d->popUp->lstOptions()->count();
}

QString TitleBar::List(int index) const
{
    const QListWidgetItem* item = d->popUp->lstOptions()->item(index);
    return item ? item->text() : QString();
}

int TitleBar::ItemData(int index) const
{
    const QListWidgetItem* item = d->popUp->lstOptions()->item(index);
    return item ? item->data(Qt::UserRole).toInt() : 0;
}

void TitleBar::setItemData(int index, const QVariant& value)
{
    if (QListWidgetItem* item = d->popUp->lstOptions()->item(index))
        item->setData(Qt::UserRole, value.toInt());
}

void TitleBar::OnButtonClick()
{
    const QPoint corner = d->dropDown->mapToGlobal(QPoint(0, 0));
    if (d->style == tbsRaiseButtonClick) {
        const float x = float(corner.x() * Twips::PerPixelX(this));
        const float y = float((corner.y() + d->dropDown->height()) * Twips::PerPixelY(this));
        Q_EMIT ButtonClick(x, y);
        return;
    }
    if (listCount() < 1)
        return;
    d->popUp->move(corner.x(), corner.y() + d->dropDown->height());
    d->popUp->show();
    d->popUp->lstOptions()->setFocus();
}

void TitleBar::OnChoice(int index)
{
    if (d->linkCaptionToList)
        setCaption(List(index));
    Q_EMIT Click();
}

void TitleBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), backColor());
    painter.setPen(borderColor());
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void TitleBar::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    Layout();
}

void TitleBar::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    d->dropDown->setEnableActive(true);
    Layout();
}

void TitleBar::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        SpreadFont();
}

void TitleBar::ReadProperties(const PropertyBag& bag)
{
    // A value of the wrong kind is skipped; the property keeps what it had.
    const auto readInt = [&bag](const QString& key, int fallback, auto apply) {
        bool ok = false;
        const int value = bag.ReadProperty(key, fallback).toInt(&ok);
        if (ok)
            apply(value);
    };
    d->backColor = bag.ReadColour(QStringLiteral("BackColor"), SystemColorValue(colorWindow));
    d->foreColor = bag.ReadColour(QStringLiteral("ForeColor"), SystemColorValue(colorButtonText));
    SpreadColours();
    if (bag.Contains(QStringLiteral("Font")))
        setFont(bag.ReadFont(QStringLiteral("Font"), font()));
    setCaption(bag.ReadProperty(QStringLiteral("Caption"), QString()).toString());
    readInt(QStringLiteral("MaxDropDown"), 5, [this](int v) { d->maxDropDown = v; });
    d->linkCaptionToList = bag.ReadProperty(QStringLiteral("LinkCaptionToList"), false).toBool();
    d->borderColor = bag.ReadColour(QStringLiteral("BorderColor"), SystemColorValue(colorButtonFace));
    update();
    readInt(QStringLiteral("TitleBarStyle"), int(tbsShowList), [this](int v) { setTitleBarStyle(TitleBarStyle(v)); });
    setInfoCaption(bag.ReadProperty(QStringLiteral("InfoCaption"), QString()).toString());
}

void TitleBar::WriteProperties(PropertyBag& bag) const
{
    bag.WriteProperty(QStringLiteral("BorderColor"), QVariant(d->borderColor));
    bag.WriteProperty(QStringLiteral("BackColor"), QVariant(d->backColor));
    bag.WriteProperty(QStringLiteral("ForeColor"), QVariant(d->foreColor));
    bag.WriteProperty(QStringLiteral("Font"), font());
    bag.WriteProperty(QStringLiteral("Caption"), d->caption);
    bag.WriteProperty(QStringLiteral("InfoCaption"), infoCaption());
    bag.WriteProperty(QStringLiteral("MaxDropDown"), d->maxDropDown);
    bag.WriteProperty(QStringLiteral("LinkCaptionToList"), d->linkCaptionToList);
    bag.WriteProperty(QStringLiteral("TitleBarStyle"), int(d->style));
}

} // namespace velmar
