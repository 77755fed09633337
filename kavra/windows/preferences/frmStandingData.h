#pragma once

#include "catalogue/StandingDataStore.h"

#include <QDialog>

class QComboBox;
class QPushButton;

namespace kavra {

class AppContext;
class PromptedMultiItemEdit;

// The genre and country-of-origin lists. A deleted entry moves the games on
// it at once; the edited list is stored, and the games take their texts from
// it again, whenever the window switches lists or closes. The lists are
// written to their files at exit.
class frmStandingData : public QDialog {
    Q_OBJECT
public:
    explicit frmStandingData(AppContext& context, QWidget* parent = nullptr);

    // One list only, without the choice of list.
    void EditGenres();
    void EditOrigins();

    StandingDataStore::Which ShownList() const { return m_shown; }

    void done(int result) override;

private:
    void Show(StandingDataStore::Which which);
    void StoreShown();

    AppContext& m_context;
    StandingDataStore::Which m_shown = StandingDataStore::Genres;

    QComboBox* cboDataType = nullptr;
    PromptedMultiItemEdit* mieDataType = nullptr;
    QPushButton* cmdClose = nullptr;
};

} // namespace kavra
