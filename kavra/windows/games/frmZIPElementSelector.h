#pragma once

#include <QDialog>
#include <QStringList>
#include <optional>

class QGroupBox;
class QListWidget;
class QPushButton;

namespace kavra {

class AppContext;

// "Detected files in selected zipfile": the files of a game's ZIP file, one
// of which is passed to the emulator. OK, Cancel and a double-click all
// close it; the caller takes the list's current item.
class frmZIPElementSelector : public QDialog {
    Q_OBJECT
public:
    frmZIPElementSelector(AppContext& context, const QStringList& entries, QWidget* parent = nullptr);

    // The chosen (selected) file, if any.
    std::optional<QString> CurrentItem() const;

    // The picker of the game manager's ZIP element choice: shows the window over `parent`.
    static std::optional<QString> Pick(AppContext& context, const QStringList& entries, QWidget* parent);

private:
    QGroupBox* fraFiles = nullptr;
    QListWidget* lstFiles = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;
};

} // namespace kavra
