#pragma once

#include <QDialog>

class QGroupBox;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace kavra {

class AppContext;
class DetectedGames;

// "Detected Emulations": the games a multi-add scan found, to review before
// they are added: edit one in the game manager, duplicate or remove it. OK
// waits until every ZIP game of a single-image emulator knows its image file.
class frmDetectedEmulations : public QDialog {
    Q_OBJECT
public:
    frmDetectedEmulations(AppContext& context, DetectedGames& detected, QWidget* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QTreeWidgetItem* AddRow(int foundIndex);
    void ShowRow(QTreeWidgetItem* item);
    int SelectedGame() const;
    void Recount();
    void Edit();
    void Duplicate();
    void Remove();
    void UpdateButtons();

    AppContext& m_context;
    DetectedGames& m_detected;

    QGroupBox* fraDetected = nullptr;
    QTreeWidget* lvwDetectedEmulators = nullptr;
    QPushButton* cmdEdit = nullptr;
    QPushButton* cmdDuplicate = nullptr;
    QPushButton* cmdRemove = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;
};

} // namespace kavra
