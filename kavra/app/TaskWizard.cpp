#include "app/TaskWizard.h"

namespace kavra {

QString TaskWizard::OptionText(int task)
{
    static const char* const texts[TaskCount] = {
        "Import an emulator from an existing file or export an emulator to a file",
        "Search for games to add to an existing emulator or add a single game to an existing emulator",
        "Add a new emulator or amend an existing one",
        "Use a resource file to automatically set a game's name, manufacturer, genre and other information",
        "Search for pictures, text, HTML, audio and video files and automatically associate them with the correct "
        "games",
        "Convert the filenames of media associated with games to CRC-32 format",
        "Search the existing game database for games matching user-defined criteria and display them in the game "
        "list",
        "Search the names of added games for a string pattern an replace it with another",
        "Set game information for all currently listed games",
        "Output a list of all games currently associated with a particular emulator to file",
        "Create a quickstart shortcut in the applications menu for the currently selected game",
        "Import the games of another front end's game list into an emulator",
        "Set up Kavra: find the emulators on this computer and add the games of their systems",
    };
    return task >= 0 && task < TaskCount ? QString::fromLatin1(texts[task]) : QString();
}

QList<int> TaskWizard::TasksOn(int page)
{
    const int first = page == 1 ? 0 : 5;
    const int last = page == 1 ? 4 : TaskCount - 1;
    QList<int> tasks;
    for (int task = first; task <= last; ++task)
        tasks.append(task);
    return tasks;
}

void TaskWizard::ShowPage(int page)
{
    if (page >= 1 && page <= PageCount)
        m_page = page;
}

QString TaskWizard::Heading() const
{
    return QStringLiteral("Page %1 of %2").arg(m_page).arg(PageCount);
}

void TaskWizard::Choose(int task)
{
    if (task >= 0 && task < TaskCount)
        m_task = task;
}

} // namespace kavra
