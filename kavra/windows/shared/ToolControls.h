#pragma once

#include "catalogue/ToolEmulators.h"

#include <QList>
#include <QString>

class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QWidget;
namespace velmar {
class PowerLabel;
class ProgressBar;
}

namespace kavra {

// The controls the catalogue tool windows build alike. Each gets its name,
// so that the language files give its texts, and a built-in caption.
class ToolControls {
public:
    static QPushButton* Button(QWidget* parent, const QString& name, const QString& caption);
    static QLabel* Label(QWidget* parent, const QString& name, const QString& caption, QWidget* buddy = nullptr);
    // A panel's heading: its caption over an etched line.
    static velmar::PowerLabel* Heading(QWidget* parent, const QString& name, const QString& caption);

    // The progress of a long run with its percentage, hidden until the run.
    static velmar::ProgressBar* ProgressBar(QWidget* parent, const QString& name);

    // A drop-down list of emulators by name, each carrying its handle's value; nothing chosen.
    static void FillEmulators(QComboBox* list, const QList<EmulatorChoice>& emulators);
    // The handle's value of the emulator chosen, or -1.
    static int ChosenEmulator(const QComboBox* list);

    // A list of emulators with a check box each, sorted by name, none checked.
    static void FillEmulatorChecks(QListWidget* list, QList<EmulatorChoice> emulators);
    // The handles' values of the checked emulators, in list order.
    static QList<int> CheckedEmulators(const QListWidget* list);
    // Checks or unchecks every emulator; no line stays current.
    static void CheckAll(QListWidget* list, bool checked);
};

} // namespace kavra
