#include "windows/shared/HelpViewer.h"

#include "app/AppContext.h"
#include "app/StartUp.h"
#include "prompts/Prompter.h"
#include "windows/shared/HelpTopics.h"
#include "windows/shared/frmHelp.h"

#include <QApplication>
#include <QKeyEvent>
#include <QUrl>

namespace kavra {

namespace {

// Whether `widget` is `window` or lies in it or in a window it owns.
bool Within(const QWidget* widget, const QWidget* window)
{
    for (; widget; widget = widget->parentWidget()) {
        if (widget == window)
            return true;
    }
    return false;
}

} // namespace

HelpViewer::HelpViewer(AppContext& context, QObject* parent)
    : QObject(parent)
    , m_context(context)
{
    qApp->installEventFilter(this);
}

void HelpViewer::ShowFor(QWidget* focus)
{
    // A modal window blocks every other: a key that reached one of those
    // (the main window's menu shortcut) asks about the modal one.
    if (QWidget* modal = QApplication::activeModalWidget(); modal && !Within(focus, modal))
        focus = modal->focusWidget() ? modal->focusWidget() : modal;
    const HelpTopic topic = HelpTopics::For(focus);
    const QString contentsFile = StartUp::HelpFile(m_context);
    QString file = StartUp::HelpPage(m_context, topic.page);
    QUrl page = QUrl::fromLocalFile(file);
    if (file.isEmpty())
        page = QUrl::fromLocalFile(contentsFile);
    else if (!topic.anchor.isEmpty())
        page.setFragment(topic.anchor);
    if (contentsFile.isEmpty() && file.isEmpty()) {
        m_context.localiser.DisplayMessage(Message::FileNotFound,
                                           m_context.LanguageFolder() + u'/' + QLatin1String(HelpTopics::ContentsPage),
                                           msgbox::Exclamation);
        return;
    }
    // The help belongs to the window it was asked from: a modal window blocks
    // every window but its own.
    QWidget* owner = focus ? focus->window() : nullptr;
    if (m_window && owner != m_window && m_window->parentWidget() != owner) {
        m_window->close();
        delete m_window.data();
    }
    const QUrl contents = QUrl::fromLocalFile(contentsFile.isEmpty() ? file : contentsFile);
    if (m_window)
        m_window->ShowPage(page);
    else
        m_window = new frmHelp(m_context.localiser, page, contents, owner);
    m_window->show();
    m_window->raise();
    m_window->activateWindow();
}

frmHelp* HelpViewer::Window() const
{
    return m_window;
}

bool HelpViewer::eventFilter(QObject* watched, QEvent* event)
{
    // The window system's own key event reaches the focused widget next; the
    // main window's F1 is its menu's shortcut.
    if (event->type() == QEvent::KeyPress && watched->isWidgetType()) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_F1 && key->modifiers() == Qt::NoModifier) {
            ShowFor(static_cast<QWidget*>(watched));
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace kavra
