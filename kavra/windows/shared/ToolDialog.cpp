#include "windows/shared/ToolDialog.h"

#include "app/AppContext.h"
#include "localisation/widgets/FormText.h"
#include "windows/shared/FocusMark.h"
#include "windows/shared/WindowStart.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QPushButton>
#include <QScreen>

namespace kavra {

namespace {
constexpr int StopText = 79;
} // namespace

ToolDialog::ToolDialog(AppContext& context, const QString& name, QWidget* parent)
    : QDialog(parent)
    , chooseFile(ToolFileDialog::Chooser(this))
    , m_context(context)
{
    setObjectName(name);
    // A tool window has nothing to minimise or maximise; it may still grow.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // Lists show no focus of their own while empty; the frame shows it everywhere.
    new FocusMark(this);
}

QString ToolDialog::Text(int number) const
{
    return m_context.localiser.RuntimeTextItem(number);
}

void ToolDialog::FinishLoading(const QSize& preferred)
{
    SetFormText(m_context.localiser, this);
    // The layout keeps the window at least as large as its controls need.
    QSize size = preferred.expandedTo(sizeHint());
    // Never larger than the screen it opens on.
    if (const QScreen* screen = parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen())
        size = size.boundedTo(screen->availableGeometry().size());
    resize(size);
    WindowStart::CentreWindow(this, parentWidget() == nullptr);
}

void ToolDialog::RunLong(const ToolRun::Display& display, QPushButton* stop, const QList<QWidget*>& idle,
                         const std::function<void()>& work)
{
    const QString caption = stop->text();
    const bool wasDefault = stop->isDefault();
    const bool wasEnabled = stop->isEnabled();
    const bool wasHidden = stop->isHidden();
    // Disabling the focused control moves the focus on; the user expects it back where it was.
    const QPointer<QWidget> focused = QApplication::focusWidget();
    QList<QWidget*> disabled;
    for (QWidget* widget : idle) {
        if (widget->isEnabled()) {
            widget->setEnabled(false);
            disabled << widget;
        }
    }
    stop->setText(Text(StopText));
    stop->setEnabled(true);
    stop->setDefault(false);
    stop->show();
    const QMetaObject::Connection stopping = connect(stop, &QPushButton::clicked, this, &ToolDialog::StopRun);
    m_run = std::make_unique<ToolRun>(m_context.prompter, display);
    work();
    m_run.reset();
    disconnect(stopping);
    stop->setText(caption);
    stop->setDefault(wasDefault);
    stop->setEnabled(wasEnabled);
    stop->setHidden(wasHidden);
    for (QWidget* widget : std::as_const(disabled))
        widget->setEnabled(true);
    if (focused && focused->isEnabled() && focused->isVisible() && focused->window() == this)
        focused->setFocus();
}

void ToolDialog::StopRun()
{
    if (m_run)
        m_run->Stop();
}

void ToolDialog::reject()
{
    if (Running()) {
        StopRun();
        return;
    }
    QDialog::reject();
}

void ToolDialog::closeEvent(QCloseEvent* event)
{
    if (Running()) {
        StopRun();
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

} // namespace kavra
