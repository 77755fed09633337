#include "emulatordefs/EmulatorDetection.h"

namespace kavra {

QString EmulatorDetection::CorePath(const QString& id) const
{
    for (const Core& core : cores) {
        if (core.id == id)
            return core.path;
    }
    return {};
}

QString EmulatorDetection::FoundByText(FoundBy foundBy)
{
    switch (foundBy) {
    case FoundBy::Path: return QStringLiteral("PATH");
    case FoundBy::FixedPath: return QStringLiteral("path");
    case FoundBy::Flatpak: return QStringLiteral("flatpak");
    case FoundBy::AppImage: return QStringLiteral("AppImage");
    case FoundBy::None: break;
    }
    return {};
}

} // namespace kavra
