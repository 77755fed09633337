#pragma once

#include <QList>
#include <QString>

class QWidget;

namespace kavra {

// A place in the help: a page beside the contents page of the language's
// help and an anchor on it (empty: the top of the page).
struct HelpTopic {
    QString page;
    QString anchor;

    bool operator==(const HelpTopic&) const = default;
};

// Which help topic belongs to which window. A window is known by its object
// name; a row with a part narrows the topic to one tab of the window's tab
// widget named `part` (tab >= 0), or to the child named `part` that holds the
// keyboard focus (tab < 0).
class HelpTopics {
public:
    struct Row {
        const char* window;
        const char* part; // nullptr: the whole window
        int tab;
        const char* page;
        const char* anchor;
    };

    // The page that lists every topic.
    static constexpr char ContentsPage[] = "Kavra.html";

    static const QList<Row>& Rows();

    // The topic of the window that holds `focus` (a window, a control in it,
    // or a message box over it): the first window up the chain of parents
    // that has one; the contents without.
    static HelpTopic For(const QWidget* focus);
};

} // namespace kavra
