#pragma once

#include "emulators/ConfigurationFileEntries.h"

#include <QDialog>
#include <array>
#include <optional>

class QLabel;
class QPushButton;
class QRadioButton;
class QTreeWidget;

namespace kavra {

class AppContext;
class clsProgressBar;

// "Available settings in configuration file": the entries of an emulator's
// configuration file, one of which the user takes as a parameter. The file is
// read once the window shows, with progress and a Stop button, so a huge or
// binary file never holds the window up.
class frmConfigurationEntries : public QDialog {
    Q_OBJECT
public:
    frmConfigurationEntries(AppContext& context, const QString& configurationFile, QWidget* parent = nullptr);
    ~frmConfigurationEntries() override;

    // Shows the window modally: the entry chosen, nothing when the user
    // cancelled or the file could not be read (Message::ConfigurationUnreadable).
    static std::optional<ConfigurationEntry> Choose(AppContext& context, const QString& configurationFile,
                                                    QWidget* parent);

    std::optional<ConfigurationEntry> Chosen() const { return m_chosen; }
    // Reads the file again with the chosen equals option.
    void Read();
    bool Reading() const { return m_reading; }

    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    class Progress;

    void Fill(const ConfigurationFileEntries::Result& result);
    void Take();

    AppContext& m_context;
    QString m_file;
    clsProgressBar* m_progress = nullptr;
    QList<ConfigurationEntry> m_entries;
    std::optional<ConfigurationEntry> m_chosen;
    bool m_started = false;
    bool m_reading = false;
    bool m_stop = false;
    bool m_closed = false;

    std::array<QRadioButton*, 2> optEquals{};
    QTreeWidget* lvwEntries = nullptr;
    QLabel* lblStatus = nullptr;
    QWidget* picProgress = nullptr;
    QPushButton* cmdStop = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;
};

} // namespace kavra
