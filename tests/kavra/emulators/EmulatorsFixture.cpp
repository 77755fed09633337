#include "EmulatorsFixture.h"

#include "app/StartUp.h"
#include "catalogue/EmulatorsStore.h"
#include "catalogue/GamesStore.h"
#include "catalogue/GroupsStore.h"
#include "catalogue/ResourceRegistry.h"
#include "catalogue/TSRStore.h"
#include "app/CatalogueStorage.h"

namespace kavra::test {

namespace {

const char* const kFiles[] = {"Emulators.KAV", "Games.KAV", "TSR.KAV", "GROUPS.KAV", "Resources.KAV", "Kavra.INI"};

} // namespace

ParameterRecord Switch(const QString& name, quint8 type)
{
    ParameterRecord parameter;
    parameter.strDescription = name;
    parameter.strParameter = u'-' + name;
    parameter.bytType = type;
    return parameter;
}

ParameterRecord DistinctSet(const QString& name, const QStringList& values, int defaultOption)
{
    ParameterRecord parameter;
    parameter.strDescription = name;
    parameter.bytType = ptAdvancedSwitch;
    parameter.bytAdvancedKind = advancedkindDistinctSet;
    parameter.Options.clear();
    for (const QString& value : values)
        parameter.Options.append({QString(), value, name + u'=' + value, 0, false});
    if (defaultOption >= 0)
        parameter.Options[defaultOption].booDefault = true;
    return parameter;
}

ParameterRecord Range(const QString& name, quint8 valueKind, float minimum, float maximum, float defaultValue)
{
    ParameterRecord parameter;
    parameter.strDescription = name;
    parameter.bytType = ptAdvancedSwitch;
    parameter.bytAdvancedKind = advancedkindRange;
    parameter.bytValueKind = valueKind;
    parameter.strRangeParameter = u'-' + name + u' ';
    parameter.sngMinimum = minimum;
    parameter.sngMaximum = maximum;
    parameter.sngDefault = defaultValue;
    parameter.sngSmallIncrement = 1;
    parameter.sngLargeIncrement = 10;
    return parameter;
}

void EmulatorsFixture::SetUp()
{
    CatalogueFixture::SetUp();
    writeBytes(file(QStringLiteral("Emulator Icons/Emulators.ico")), "icon");
    context.ResetEmulators();
    catalogue().gstrGroups << QStringLiteral("Consoles") << QStringLiteral("Arcades") << QStringLiteral("Handhelds");
    catalogue().gstrEmulatorIcons = {file(QStringLiteral("Emulator Icons/Emulators.ico"))};
}

int EmulatorsFixture::AddEmulator(const QString& name, const QList<ParameterRecord>& parameters)
{
    EmulatorRecord emulator;
    emulator.strName = name;
    emulator.strEXE = QStringLiteral("/emu/") + name;
    emulator.strIconFile = catalogue().gstrEmulatorIcons.value(0);
    if (!parameters.isEmpty())
        emulator.Parameters = parameters;
    return catalogue().AddEmulator(emulator).value;
}

int EmulatorsFixture::AddGame(const QString& name, int emulator, const QList<bool>& on, const QStringList& values)
{
    const int index = catalogue()
                          .AddGame(name, QStringLiteral("/roms/") + name + QStringLiteral(".zip"), QString(), QString(),
                                   EmulatorId(emulator), false, QString(), QString(), QString(), QString(),
                                   QString(Emulator(emulator).Parameters.size(), u'0'))
                          .value;
    GameRecord& game = Game(index);
    for (qsizetype i = 0; i < on.size(); ++i)
        game.ParameterOn[i] = on[i];
    for (qsizetype i = 0; i < values.size(); ++i)
        game.ParameterValues[i] = values[i];
    return index;
}

QStringList EmulatorsFixture::Descriptions(int emulator) const
{
    QStringList descriptions;
    for (const ParameterRecord& parameter : context.catalogue.emulator(EmulatorId(emulator)).Parameters)
        descriptions.append(parameter.strDescription);
    return descriptions;
}

void EmulatorsFixture::WriteFiles()
{
    ASSERT_TRUE(CatalogueStorage::WriteEmulators(context));
    ASSERT_TRUE(CatalogueStorage::WriteGames(context));
    ASSERT_TRUE(CatalogueStorage::WriteTSRs(context));
    ASSERT_TRUE(CatalogueStorage::WriteGroups(context));
    ASSERT_TRUE(CatalogueStorage::WriteResourceRegistry(context));
    ASSERT_TRUE(context.settings.WriteSettings(context.SettingsFile()));
}

void EmulatorsFixture::LoadFiles()
{
    ASSERT_TRUE(StartUp::LoadCatalogue(context, true).loaded());
    ASSERT_TRUE(CatalogueStorage::ReadResourceRegistry(context).ok());
}

QMap<QString, QByteArray> EmulatorsFixture::FileBytes() const
{
    QMap<QString, QByteArray> bytes;
    for (const char* name : kFiles)
        bytes[QString::fromLatin1(name)] = readBytes(file(QString::fromLatin1(name)));
    return bytes;
}

} // namespace kavra::test
