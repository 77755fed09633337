#pragma once

#include "windows/shared/ToolDialog.h"

#include <QStringList>

class QListWidget;
class QPushButton;

namespace kavra {

// "Unmatched resources": what a media search did not find, one line each,
// with a button that copies the list to the clipboard.
class frmDisplayResults : public ToolDialog {
    Q_OBJECT
public:
    frmDisplayResults(AppContext& context, const QStringList& lines, QWidget* parent = nullptr);

private:
    void CopyToClipboard();

    QStringList m_lines;

    QListWidget* lstUnmatchedResources = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCopyToClip = nullptr;
};

} // namespace kavra
