#pragma once

#include <QDialog>
#include <QStringList>

class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;

namespace kavra {

class AppContext;

// "File extension selection": a list of file extensions to tick, for the
// game files of a folder scan or for the image files inside ZIP files.
class frmSelectExtensions : public QDialog {
    Q_OBJECT
public:
    explicit frmSelectExtensions(AppContext& context, QWidget* parent = nullptr);

    struct Extension {
        QString extension;
        int files = -1; // how many files have it; -1: not counted
    };
    // The list in the order given; `checked` ticks every item.
    void SetExtensions(const QList<Extension>& extensions, bool checked);
    // Ticks these extensions (and no others).
    void CheckExtensions(const QStringList& extensions);
    // OK with nothing ticked says that something must be, and the window stays.
    void SetChoiceRequired(bool required) { m_choiceRequired = required; }
    void SetInformation(const QString& text);

    // The ticked extensions in list order.
    QStringList CheckedExtensions() const;
    // "|" and each ticked extension followed by "|": "|zip|smd|"; "|" when none.
    QString SelectedExtensions() const;

private:
    void Ok();

    AppContext& m_context;
    bool m_choiceRequired = false;

    QGroupBox* fraExtensions = nullptr;
    QLabel* lblInformation = nullptr;
    QListWidget* lstFileExtensions = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;
};

} // namespace kavra
