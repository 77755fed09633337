#pragma once

#include <QString>

namespace kavra {

// The caption and tooltip of one control of one window, from "Core.lrc".
struct ControlTextEntry {
    QString strFormName;
    QString strControlName; // "[CAPTION]" for the window's own caption
    quint8 bytIndex = 0;    // control-array index or tab number
    QString strCaption;
    QString strToolTip;
};

} // namespace kavra
