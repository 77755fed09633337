#pragma once

#include "catalogue/MediaSearchPath.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace kavra {

class AppContext;

// "Media location": one media location's name, short name, kind and where
// its files are, for the media location manager.
class frmMediaLocations : public QDialog {
    Q_OBJECT
public:
    explicit frmMediaLocations(AppContext& context, QWidget* parent = nullptr);

    // Set before showing: a folder to search (the background box is hidden),
    // or one media file.
    void setSearchForFolder(bool folder);
    bool SearchForFolder() const { return m_searchForFolder; }

    void setMediaLocation(const MediaSearchPath& location);
    MediaSearchPath MediaLocation() const;
    bool Cancelled() const { return m_cancelled; }

    void reject() override;

private:
    void KindChosen();
    void TextsChanged();
    void Browse();

    AppContext& m_context;
    QLabel* m_searchLabel = nullptr;
    bool m_searchForFolder = false;
    bool m_cancelled = false;

    QLineEdit* txtMediaName = nullptr;
    QLineEdit* txtShortName = nullptr;
    QComboBox* cboMediaType = nullptr;
    QLineEdit* txtSearchDirectory = nullptr;
    QPushButton* cmdBrowse = nullptr;
    QCheckBox* chkBackgroundPlay = nullptr;
    QPushButton* cmdOkay = nullptr;
    QPushButton* cmdCancel = nullptr;
};

} // namespace kavra
