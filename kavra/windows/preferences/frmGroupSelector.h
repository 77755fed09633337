#pragma once

#include <QDialog>
#include <QList>
#include <optional>

class QComboBox;
class QPushButton;

namespace kavra {

class AppContext;

// Chooses one parameter group number from those the caller offers.
class frmGroupSelector : public QDialog {
    Q_OBJECT
public:
    frmGroupSelector(AppContext& context, const QList<int>& groups, QWidget* parent = nullptr);

    bool booCancelled() const { return m_cancelled; }
    // The chosen group number; nothing before one is chosen.
    std::optional<int> ChosenGroup() const;

    // Shows the selector modally: the chosen group, nothing when cancelled.
    static std::optional<int> Choose(AppContext& context, const QList<int>& groups, QWidget* parent);

    void reject() override;

private:
    bool m_cancelled = false;

    QComboBox* cboGroups = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;
};

} // namespace kavra
