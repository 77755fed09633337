#pragma once

#include "catalogue/ParameterOption.h"
#include "emulators/ParameterDraft.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;

namespace kavra {

class AppContext;

// The parameter entry window. In parameter mode it edits a working copy of a
// new or stored parameter, which the emulator editor saves after OK; in option
// mode it edits one option of a distinct set for the advanced window.
class frmParameterEntry : public QDialog {
    Q_OBJECT
public:
    enum Mode { ParameterMode = 0, OptionMode = 1 };

    // Parameter mode. `configurationFile` is the emulator's, as the editor shows it.
    frmParameterEntry(AppContext& context, const ParameterDraft& draft, const QString& configurationFile,
                      const QString& emulatorName, const QString& caption, QWidget* parent = nullptr);
    // Option mode, for an option of a parameter of type `type`.
    frmParameterEntry(AppContext& context, const ParameterOption& option, quint8 type,
                      const QString& configurationFile, const QString& emulatorName, const QString& caption,
                      QWidget* parent = nullptr);

    Mode WindowMode() const { return m_mode; }
    bool Cancelled() const { return result() != QDialog::Accepted; }

    // What the window edited: the parameter (parameter mode) ...
    const ParameterDraft& Draft() const { return m_draft; }
    // ... or the option and the key its value was chosen with (option mode).
    ParameterOption Option() const;
    const ConfigurationKey& OptionKey() const { return m_draft.key; }

private:
    frmParameterEntry(AppContext& context, Mode mode, const ParameterDraft& draft, const QString& configurationFile,
                      const QString& emulatorName, const QString& caption, QWidget* parent);
    void Create();
    void Load();
    void ApplyType();
    void UpdateOk();
    void ChooseConfigurationEntry();
    void OpenAdvanced();
    void BrowseOutputFile();
    void Ok();

    AppContext& m_context;
    Mode m_mode;
    ParameterDraft m_draft;
    QString m_configurationFile;
    QString m_emulatorName;

    QGroupBox* fraParameter = nullptr;
    QLineEdit* txtDescription = nullptr;
    QLineEdit* txtParameter = nullptr;
    QPushButton* cmdConfigurationEntries = nullptr;
    QLineEdit* txtImportQuestion = nullptr;
    QLineEdit* txtOutputFile = nullptr;
    QPushButton* cmdBrowseOutput = nullptr;
    QComboBox* cboType = nullptr;
    QCheckBox* chkDefault = nullptr;
    QPushButton* cmdAdvanced = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;
};

} // namespace kavra
