#pragma once

#include "kavra/catalogue/CatalogueFixture.h"

#include <QMap>

namespace kavra::test {

// A parameter as the tests need it: a switch "-<name>" described as <name>.
ParameterRecord Switch(const QString& name, quint8 type = ptSwitch);
// A distinct set of options "<name>=<value>" (no default when `defaultOption` is -1).
ParameterRecord DistinctSet(const QString& name, const QStringList& values, int defaultOption = -1);
// A range with text "-<name> ".
ParameterRecord Range(const QString& name, quint8 valueKind, float minimum, float maximum, float defaultValue);

// An application folder whose catalogue the tests build in memory, write with
// the stores and read back as Kavra does.
struct EmulatorsFixture : CatalogueFixture {
    void SetUp() override;

    int AddEmulator(const QString& name, const QList<ParameterRecord>& parameters = {});
    // A game whose flags and values are given per parameter.
    int AddGame(const QString& name, int emulator, const QList<bool>& on = {}, const QStringList& values = {});

    EmulatorRecord& Emulator(int index) { return catalogue().emulator(EmulatorId(index)); }
    GameRecord& Game(int index) { return catalogue().game(GameId(index)); }
    // The descriptions of the emulator's parameters, in order.
    QStringList Descriptions(int emulator) const;

    // Emulators, games, TSR, groups, registry and settings files.
    void WriteFiles();
    // Reads the catalogue back as the program's load does.
    void LoadFiles();
    // The bytes of every file WriteFiles writes, by name.
    QMap<QString, QByteArray> FileBytes() const;
};

} // namespace kavra::test
