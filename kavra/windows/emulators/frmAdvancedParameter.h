/*
 * Declares the advanced parameter dialog. It works on its own copy of an AdvancedDraft, given
 * together with the parameter type, the configuration file and the emulator's name. After exec,
 * the edited copy is read back through Draft().
 */
#pragma once

#include "emulators/AdvancedDraft.h"
#include "localisation/Message.h"

#include <QDialog>

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSlider;
class QTreeWidget;

namespace kavra {

class AppContext;

// "Advanced parameter control": the range or the distinct set of options of
// an advanced parameter, edited on a working copy that the parameter entry
// window takes after OK.
class frmAdvancedParameter : public QDialog {
    Q_OBJECT
public:
    // The draft is copied in, so Cancel leaves the caller's draft untouched.
    frmAdvancedParameter(AppContext& context, const AdvancedDraft& draft, quint8 type,
                         const QString& configurationFile, const QString& emulatorName, QWidget* parent = nullptr);

    const AdvancedDraft& Draft() const { return m_draft; }
    // Gives the index of the first selected option row, or -1 when none is selected.
    int SelectedOption() const;

private:
    void CreateKindFrame(QLayout* layout);
    void CreateOptionsFrame(QLayout* layout);
    void CreateRangesFrame(QLayout* layout);
    void CreatePreviewFrame(QLayout* layout);
    void Load();
    void ShowKind();
    void FillOptions(int selected);
    void UpdateOptionButtons();
    void EditOption(int index);
    void RemoveOption();
    void MoveOption(int delta);
    void SetUpSlider(int value);
    void ShowPreviewValue();
    void ValueTypeChosen();
    void BoxLeft(QLineEdit* box, std::optional<Message> message);
    void ChooseConfigurationEntry();
    void Ok();

    AppContext& m_context;
    // This is the working copy that every handler writes into and every redraw reads from.
    AdvancedDraft m_draft;
    // Compared with ptAdvancedConfigEntry to decide whether configuration entries can be browsed,
    // and passed on to the option entry window and the draft.
    quint8 m_type;
    QString m_configurationFile;
    QString m_emulatorName;
    // Set only while BoxLeft's warning and focus change run, so the focus handler does not react
    // to them.
    bool m_checking = false;

    QGroupBox* fraParameterType = nullptr;
    QRadioButton* optRange = nullptr;
    QRadioButton* optDistinct = nullptr;
    QGroupBox* fraOptions = nullptr;
    QTreeWidget* lvwOptions = nullptr;
    QPushButton* cmdUp = nullptr;
    QPushButton* cmdDown = nullptr;
    QPushButton* cmdNew = nullptr;
    QPushButton* cmdEdit = nullptr;
    QPushButton* cmdRemove = nullptr;
    QGroupBox* fraRanges = nullptr;
    QLineEdit* txtRangeParameter = nullptr;
    QPushButton* cmdConfigurationEntries = nullptr;
    QComboBox* cboValueType = nullptr;
    QLineEdit* txtMinimum = nullptr;
    QLineEdit* txtMaximum = nullptr;
    QLineEdit* txtSmallIncrement = nullptr;
    QLineEdit* txtLargeIncrement = nullptr;
    QLineEdit* txtDefault = nullptr;
    QGroupBox* fraPreview = nullptr;
    QSlider* sldPreview = nullptr;
    QLineEdit* txtPreview = nullptr;
    QPushButton* cmdSetDefault = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;
};

} // namespace kavra
