#include "windows/shared/ToolFileDialog.h"

#include "windows/shared/FileDialogs.h"

#include <QFileDialog>
#include <QPointer>

namespace kavra {

FileChooser ToolFileDialog::Chooser(QWidget* parent)
{
    return [window = QPointer<QWidget>(parent)](const FileQuestion& question) {
        const QString filter = FileDialogs::QtFilter(question.filter);
        if (question.kind == FileQuestion::Kind::Save)
            return QFileDialog::getSaveFileName(window, question.title, question.folder, filter);
        return QFileDialog::getOpenFileName(window, question.title, question.folder, filter);
    };
}

} // namespace kavra
