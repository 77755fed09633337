#pragma once

#include "GameFilesFixture.h"

#include "catalogue/ParameterRecord.h"

namespace kavra::test {

// The tools fixture with the message texts loaded too, and parameters as the
// game manager's tests need them.
class GamesFixture : public GameFilesFixture {
protected:
    void SetUp() override;

    // A switch "-<name>" described as <name>, in `group` (0: none).
    static ParameterRecord Switch(const QString& name, qint16 group = 0, quint8 type = ptSwitch,
                                  bool onByDefault = false);
    // A distinct set whose option `defaultOption` (-1: none) is the default.
    static ParameterRecord DistinctSet(const QString& name, const QStringList& values, int defaultOption,
                                       bool onByDefault = true);
    static ParameterRecord Range(const QString& name, float defaultValue, bool onByDefault = true);

    int addEmulatorWith(const QString& name, bool singleImage, const QList<ParameterRecord>& parameters);
    // The games of the catalogue that are in use, as "name|file|element".
    QStringList catalogueGames() const;
};

} // namespace kavra::test
