#include "catalogue/FieldBounds.h"

#include "catalogue/EmulatorRecord.h"
#include "catalogue/GameRecord.h"

#include <initializer_list>
#include <utility>

namespace kavra {

namespace {

bool Cut(QString& text, qsizetype bound)
{
    if (text.size() <= bound)
        return false;
    text = FieldBounds::Bounded(std::move(text), bound);
    return true;
}

bool CutAll(std::initializer_list<std::pair<QString*, qsizetype>> fields)
{
    bool cut = false;
    for (const auto& [text, bound] : fields)
        cut |= Cut(*text, bound);
    return cut;
}

} // namespace

QString FieldBounds::Bounded(QString text, qsizetype bound)
{
    if (text.size() <= bound)
        return text;
    if (bound > 0 && text.at(bound - 1).isHighSurrogate())
        --bound;
    text.truncate(bound);
    return text;
}

bool FieldBounds::Fit(MediaSearchPath& location)
{
    return CutAll({{&location.strLongName, kName}, {&location.strShortName, kName}, {&location.strSearchPath, kPath}});
}

bool FieldBounds::Fit(GameRecord& game)
{
    bool cut = CutAll({
        {&game.strName, kName},
        {&game.strYear, kYear},
        {&game.strManufacturer, kName},
        {&game.strFile, kPath},
        {&game.strVolumeName, kName},
        {&game.strPreviewImage, kPath},
        {&game.strInfoFile, kPath},
        {&game.strFlyerImage, kPath},
        {&game.strCabinetImage, kPath},
        {&game.strExtractionPath, kPath},
        {&game.strZipElement, kPath},
        {&game.strOrigin, kName},
        {&game.strGenre, kName},
        {&game.strDisplayType, kName},
        {&game.strColourType, kName},
        {&game.strBatchFile, kPath},
        {&game.strAltCommandLine, kText},
    });
    // Only what is too long is touched: the lists stay shared otherwise.
    for (qsizetype i = 0; i < game.ParameterValues.size(); ++i) {
        if (game.ParameterValues.at(i).size() > kName)
            cut |= Cut(game.ParameterValues[i], kName);
    }
    for (qsizetype i = 0; i < game.MediaLocations.size(); ++i) {
        MediaSearchPath copy = game.MediaLocations.at(i);
        if (Fit(copy)) {
            game.MediaLocations[i] = std::move(copy);
            cut = true;
        }
    }
    return cut;
}

bool FieldBounds::Fit(EmulatorRecord& emulator)
{
    bool cut = CutAll({
        {&emulator.strName, kName},
        {&emulator.strSystem, kName},
        {&emulator.strVersion, kName},
        {&emulator.strEXE, kPath},
        {&emulator.strAlternateEXE, kPath},
        {&emulator.strInfoFile, kPath},
        {&emulator.strConfigurationFile, kPath},
        {&emulator.strExtractDirectory, kPath},
        {&emulator.strGameInfoFile, kPath},
        {&emulator.strGameIdentifier, kName},
        {&emulator.strEndOfBlockIdentifier, kName},
        {&emulator.strCloneVariantIdentifier, kName},
        {&emulator.strInformationBlockIdentifier, kName},
        {&emulator.strPreviewImage, kPath},
        {&emulator.strIconFile, kPath},
    });
    for (qsizetype i = 0; i < emulator.MediaLocations.size(); ++i) {
        MediaSearchPath copy = emulator.MediaLocations.at(i);
        if (Fit(copy)) {
            emulator.MediaLocations[i] = std::move(copy);
            cut = true;
        }
    }
    for (qsizetype i = 0; i < emulator.Parameters.size(); ++i) {
        ParameterRecord copy = emulator.Parameters.at(i);
        bool parameterCut = CutAll({{&copy.strDescription, kText},
                                    {&copy.strParameter, kText},
                                    {&copy.strRangeParameter, kText},
                                    {&copy.strOutputFile, kPath},
                                    {&copy.strImportQuestion, kText}});
        for (ParameterOption& option : copy.Options)
            parameterCut |= CutAll({{&option.strValue, kText},
                                    {&option.strDescription, kText},
                                    {&option.strImportQuestion, kText}});
        if (parameterCut) {
            emulator.Parameters[i] = std::move(copy);
            cut = true;
        }
    }
    return cut;
}

} // namespace kavra
