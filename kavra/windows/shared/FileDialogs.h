#pragma once

#include <QString>
#include <optional>

class QWidget;

namespace kavra {

// The open-file and folder dialogs of Kavra's windows. Filters come from the
// language files in the classic form "Pictures (*.bmp;*.jpg)|*.bmp;*.jpg|All
// files (*.*)|*.*": description and patterns alternate, separated by "|".
class FileDialogs {
public:
    // The same filter as Qt writes it: "Pictures (*.bmp *.BMP *.jpg *.JPG);;All
    // files (*)". Patterns match either letter case; "*.*" means every file,
    // also one without an extension.
    static QString QtFilter(const QString& classic);

    // The folder a dialog for `file` starts in: the file's own folder when the
    // box names one that exists, else `fallback`.
    static QString StartFolder(const QString& file, const QString& fallback);

    // Nothing when the user cancels. Paths come back in the system's form.
    static std::optional<QString> OpenFile(QWidget* parent, const QString& title, const QString& classicFilter,
                                           const QString& folder);
    // A program to run. On Windows the language's filter of program
    // extensions applies; elsewhere a program is any file one may execute,
    // so the first choice lists those (and folders) and the filter's last
    // description, every file.
    static std::optional<QString> OpenProgram(QWidget* parent, const QString& title, const QString& classicFilter,
                                              const QString& folder);
    // A file to write to; it need not exist, and an existing one is not questioned.
    static std::optional<QString> OutputFile(QWidget* parent, const QString& title, const QString& classicFilter,
                                             const QString& folder);
    static std::optional<QString> ChooseFolder(QWidget* parent, const QString& title, const QString& start);
};

} // namespace kavra
