#include "emulatordefs/EmulatorDefinition.h"

namespace kavra {

namespace {

template <typename T>
void Fill(std::optional<T>& value, const std::optional<T>& fallback)
{
    if (!value)
        value = fallback;
}

} // namespace

DefinitionLaunch DefinitionLaunch::Over(const DefinitionLaunch& fallback) const
{
    DefinitionLaunch result = *this;
    Fill(result.singleImage, fallback.singleImage);
    Fill(result.fullPath, fallback.fullPath);
    Fill(result.processZips, fallback.processZips);
    Fill(result.parametersBefore, fallback.parametersBefore);
    Fill(result.prefix, fallback.prefix);
    Fill(result.prefixName, fallback.prefixName);
    return result;
}

const DefinitionSystem* EmulatorDefinition::System(const QString& idOrName) const
{
    for (const DefinitionSystem& system : systems) {
        if (system.id.compare(idOrName, Qt::CaseInsensitive) == 0
            || system.name.compare(idOrName, Qt::CaseInsensitive) == 0)
            return &system;
    }
    return nullptr;
}

const DefinitionCore* EmulatorDefinition::Core(const QString& idOrName) const
{
    for (const DefinitionCore& core : cores) {
        if (core.id.compare(idOrName, Qt::CaseInsensitive) == 0 || core.name.compare(idOrName, Qt::CaseInsensitive) == 0
            || core.file.compare(idOrName, Qt::CaseInsensitive) == 0)
            return &core;
    }
    return nullptr;
}

} // namespace kavra
