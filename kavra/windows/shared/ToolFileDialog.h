#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace kavra {

// A file asked for by a tool window's browse button. The filter is written
// as the language files write it: descriptions and patterns separated by
// "|" ("Text files (*.txt)|*.txt|All files (*.*)|*.*").
struct FileQuestion {
    enum class Kind { Open, Save };
    Kind kind = Kind::Open;
    QString title;
    QString folder;
    QString filter;
};

// The chosen file, empty when the user cancelled. Tests put their own.
using FileChooser = std::function<QString(const FileQuestion& question)>;

class ToolFileDialog {
public:
    // The file dialog over `parent`.
    static FileChooser Chooser(QWidget* parent);
};

} // namespace kavra
