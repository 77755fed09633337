#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace kavra {

class AppContext;

// One TSR program and its parameters, new or stored.
class frmTSREdit : public QDialog {
    Q_OBJECT
public:
    explicit frmTSREdit(AppContext& context, QWidget* parent = nullptr);

    // -1: a new TSR; otherwise the TSR at that index of the list.
    void setTSRIndex(int index);
    int TSRIndex() const { return m_index; }

private:
    void Save();
    void Browse();

    AppContext& m_context;
    int m_index = -1;

    QLineEdit* txtDescription = nullptr; // the program
    QLineEdit* txtParameter = nullptr;
    QPushButton* cmdBrowse = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;
};

} // namespace kavra
