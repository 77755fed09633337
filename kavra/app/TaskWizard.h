#pragma once

#include <QList>
#include <QString>

namespace kavra {

// The task wizard without its window: two pages of tasks, one chosen, and
// "&Next >>" enabled once one is. What a task opens is the window's business.
class TaskWizard {
public:
    enum Task : int {
        ImportExport = 0,
        AddGames,
        ManageEmulators,
        NameMatching,
        MediaSearch,
        CrcConverter,
        FindGames,
        FindReplace,
        GameInformation,
        RomReport,
        Shortcut,
        ImportGames, // another front end's game list
        SetupKavra,  // the emulators found, and the games of their systems
        TaskCount,
    };
    static constexpr int PageCount = 2;

    // The option text of a task.
    static QString OptionText(int task);
    // The tasks a page (1 or 2) shows: 0 to 4, then the rest.
    static QList<int> TasksOn(int page);

    int ShownPage() const { return m_page; }
    void ShowPage(int page);
    // A page's button is disabled while its page shows.
    bool PageButtonEnabled(int page) const { return page != m_page; }
    // "Page 1 of 2".
    QString Heading() const;

    int ChosenTask() const { return m_task; }
    void Choose(int task);
    bool NextEnabled() const { return m_task >= 0; }

private:
    int m_page = 1;
    int m_task = -1;
};

} // namespace kavra
