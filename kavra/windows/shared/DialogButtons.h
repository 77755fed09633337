#pragma once

#include <initializer_list>

class QBoxLayout;
class QHBoxLayout;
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

    // A row of buttons at its right, for the foot of a window.
    static QHBoxLayout* Row(std::initializer_list<QPushButton*> buttons);

    // A small "..." button beside a box, that opens a file or folder dialog.
    static QPushButton* Browse(QWidget* parent, const QString& name);
};

} // namespace kavra
