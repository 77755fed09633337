#pragma once

#include <QWidget>

class QGroupBox;

namespace velmar {
class CommandButtonEX;
class TitleBar;
}

// One window with every Velmar control in its main states, for looking at them.
class GalleryWindow : public QWidget
{
    Q_OBJECT

public:
    explicit GalleryWindow(QWidget* parent = nullptr);

    // Puts the pointer over one button (hover look) and opens one drop-down list.
    void ShowLiveStates();

private:
    QGroupBox* Labels();
    QGroupBox* Buttons();
    QGroupBox* TitleBars();
    QGroupBox* ProgressBars();
    QGroupBox* MultiItemEdits();

    velmar::CommandButtonEX* m_hoverSample = nullptr;
    velmar::TitleBar* m_listSample = nullptr;
};
