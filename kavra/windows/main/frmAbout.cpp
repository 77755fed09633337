#include "windows/main/frmAbout.h"

#include "catalogue/CatalogueCounts.h"
#include "localisation/widgets/FormText.h"
#include "app/AppContext.h"
#include "windows/shared/WindowStart.h"
#include "windows/main/frmLoader.h"

#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>

namespace kavra {

namespace {
QLabel* AddLabel(QVBoxLayout* layout, const QString& name, const QString& text)
{
    auto* label = new QLabel(text);
    label->setObjectName(name);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignCenter);
    layout->addWidget(label);
    return label;
}
} // namespace

frmAbout::frmAbout(AppContext& context, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmAbout"));
    auto* layout = new QVBoxLayout(this);
    QLabel* logo = AddLabel(layout, QStringLiteral("imgLogo"), QString());
    const QPixmap picture(context.DataFile(QStringLiteral("Resources/Kavra Logo Ver 2.jpg")));
    if (!picture.isNull())
        logo->setPixmap(picture.scaledToWidth(qMin(picture.width(), 360), Qt::SmoothTransformation));
    const clsLocaliser& texts = context.localiser;
    AddLabel(layout, QStringLiteral("lblVersion"), frmLoader::VersionText());
    AddLabel(layout, QStringLiteral("lblText1"), texts.RuntimeTextItem(141));
    AddLabel(layout, QStringLiteral("lblText2"), texts.RuntimeTextItem(142));
    // Counted as the main window's caption counts them: the favourites entry is no emulator.
    const CatalogueCounts counts = CatalogueCounts::Of(context.catalogue);
    AddLabel(layout, QStringLiteral("lblGames"), texts.RuntimeTextItem(139) + QString::number(counts.games));
    AddLabel(layout, QStringLiteral("lblEmulators"), texts.RuntimeTextItem(140) + QString::number(counts.emulators));
    SetFormText(texts, this);
    WindowStart::CentreWindow(this, parent == nullptr);
}

void frmAbout::mousePressEvent(QMouseEvent*)
{
    accept();
}

void frmAbout::keyPressEvent(QKeyEvent*)
{
    accept();
}

} // namespace kavra
