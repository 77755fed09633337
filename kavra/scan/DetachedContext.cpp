#include "scan/DetachedContext.h"

namespace kavra {

ContextSnapshot::ContextSnapshot(const AppContext& context)
    : appPath(context.gstrAppPath), settings(context.settings), catalogue(context.catalogue),
      languageFolder(context.localiser.LanguageFolder()), platform(&context.platform)
{
}

void DetachedContext::WorkPrompter::progress(qint64 value, qint64 maximum, const QString& caption)
{
    if (!m_callbacks.progress)
        return;
    // A window posts each report to its own thread, and its bar is a few
    // hundred pixels wide: a report for every game of a large run would only
    // keep the window's thread busy. Steps forward of less than 1/512 of the
    // bar are left out; the first and last reports, and every other change,
    // pass.
    if (maximum == m_maximum && value > m_value && value < maximum && value - m_value < maximum / 512
        && caption == m_caption)
        return;
    m_value = value;
    m_maximum = maximum;
    if (caption != m_caption)
        m_caption = caption;
    m_callbacks.progress(value, maximum, caption);
}

bool DetachedContext::WorkPrompter::processEvents()
{
    return m_callbacks.stopRequested && m_callbacks.stopRequested();
}

DetachedContext::DetachedContext(const ContextSnapshot& snapshot, const WorkCallbacks& callbacks)
    : m_prompter(callbacks), m_platform(*snapshot.platform), m_context(snapshot.appPath, m_prompter, m_platform)
{
    m_context.settings = snapshot.settings;
    m_context.catalogue = snapshot.catalogue;
    // The window's localiser shows its messages through the window's prompter,
    // so the work reads its own copy of the run-time texts; it shows no messages.
    m_context.localiser.SetLanguageFolder(snapshot.languageFolder);
    if (!snapshot.languageFolder.isEmpty())
        (void)m_context.localiser.LoadPreceduralTextFromResource();
}

} // namespace kavra
