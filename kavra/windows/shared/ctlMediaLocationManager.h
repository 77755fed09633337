#pragma once

#include "catalogue/MediaSearchPath.h"

#include <QList>
#include <QWidget>

class QListWidget;
class QPushButton;

namespace velmar {
class CommandButtonEX;
class PowerLabel;
} // namespace velmar

namespace kavra {

class AppContext;

// The media location manager: a list of media locations with Add, Edit and
// Delete and arrows to reorder them. It owns no catalogue data: the window
// that holds it hands it a list and reads the edited list back when it saves.
class ctlMediaLocationManager : public QWidget {
    Q_OBJECT
public:
    explicit ctlMediaLocationManager(AppContext& context, QWidget* parent = nullptr);

    QList<MediaSearchPath> MediaLocations() const { return m_locations; }
    void setMediaLocations(const QList<MediaSearchPath>& locations);

    // Folders to search (the emulator editor, the preferences) or single
    // media files (the game manager, the multi-add wizard, the media search).
    bool SearchForFolder() const { return m_searchForFolder; }
    void setSearchForFolder(bool folder);

Q_SIGNALS:
    void MediaLocationsChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FillList(int selected);
    void UpdateButtons();
    int Selected() const;
    void Add();
    void Edit();
    void Delete();
    void Move(int delta);
    void ApplyTexts();

    AppContext& m_context;
    QWidget* m_body = nullptr;
    QList<MediaSearchPath> m_locations;
    bool m_searchForFolder = false;

    velmar::PowerLabel* pwlSearchLocations = nullptr;
    QListWidget* lstMediaSearchPaths = nullptr;
    QPushButton* cmdMediaPathAdd = nullptr;
    QPushButton* cmdMediaPathEdit = nullptr;
    QPushButton* cmdMediaPathDelete = nullptr;
    velmar::CommandButtonEX* cmdUp = nullptr;
    velmar::CommandButtonEX* cmdDown = nullptr;
};

} // namespace kavra
