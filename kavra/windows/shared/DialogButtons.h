#pragma once

class QBoxLayout;
class QDialog;
class QPushButton;
class QString;
class QWidget;

namespace kavra {

// The "&OK" and "&Cancel" buttons of a dialog, at the right of a row: OK is
// the default button (Enter), Cancel answers Escape by rejecting the dialog.
struct DialogButtons {
    QPushButton* ok = nullptr;
    QPushButton* cancel = nullptr;

    // Adds the row to `layout`. The buttons are named `okName` and
    // `cancelName` for the language files; OK is connected by the caller.
    static DialogButtons AddTo(QBoxLayout* layout, QDialog* dialog, const QString& okName,
                               const QString& cancelName);

    // A small "..." button beside a box, that opens a file or folder dialog.
    static QPushButton* Browse(QWidget* parent, const QString& name);
};

} // namespace kavra
