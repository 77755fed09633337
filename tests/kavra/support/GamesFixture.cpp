/*
 * Adds parameter builders and a readable list of catalogue games to the file fixture. It also
 * loads the message texts on top of the base set-up. Switch supplies the common fields, which
 * DistinctSet and Range then give an advanced kind.
 */
#include "GamesFixture.h"

namespace kavra::test {

void GamesFixture::SetUp()
{
    GameFilesFixture::SetUp();
    // Runs after the base SetUp, so the messages come on top of the run-time texts.
    ASSERT_TRUE(context.localiser.LoadMessagesFromResource());
}

ParameterRecord GamesFixture::Switch(const QString& name, qint16 group, quint8 type, bool onByDefault)
{
    ParameterRecord parameter;
    parameter.strDescription = name;
    // A name such as "Fast" gives the switch "-Fast".
    parameter.strParameter = u'-' + name;
    parameter.intGroup = group;
    parameter.bytType = type;
    parameter.booDefault = onByDefault;
    return parameter;
}

ParameterRecord GamesFixture::DistinctSet(const QString& name, const QStringList& values, int defaultOption,
                                          bool onByDefault)
{
    ParameterRecord parameter = Switch(name, 0, ptAdvancedSwitch, onByDefault);
    parameter.bytAdvancedKind = advancedkindDistinctSet;
    // Clears the options first, then adds one per value, using the value for both text fields.
    parameter.Options.clear();
    for (const QString& value : values)
        parameter.Options.append({{}, value, value, 0, false});
    // A negative index leaves the default option unset.
    if (defaultOption >= 0)
        parameter.SetDefaultOption(defaultOption);
    return parameter;
}

ParameterRecord GamesFixture::Range(const QString& name, float defaultValue, bool onByDefault)
{
    ParameterRecord parameter = Switch(name, 0, ptAdvancedSwitch, onByDefault);
    parameter.bytAdvancedKind = advancedkindRange;
    // The trailing space divides the switch from its value, as in "-Zoom " for "Zoom".
    parameter.strRangeParameter = u'-' + name + u' ';
    parameter.sngMinimum = 0;
    parameter.sngMaximum = 10;
    parameter.sngDefault = defaultValue;
    return parameter;
}

int GamesFixture::addEmulatorWith(const QString& name, bool singleImage, const QList<ParameterRecord>& parameters)
{
    const int index = addEmulator(name, singleImage);
    // An empty list keeps the emulator's parameters as they are.
    if (!parameters.isEmpty())
        context.catalogue.emulator(EmulatorId(index)).Parameters = parameters;
    return index;
}

QStringList GamesFixture::catalogueGames() const
{
    QStringList games;
    for (GameId id : context.catalogue.games()) {
        const GameRecord& game = context.catalogue.game(id);
        // Each game is written as name|file|zip element, so a game outside an archive ends with a
        // bar.
        games.append(game.strName + u'|' + game.strFile + u'|' + game.strZipElement);
    }
    return games;
}

} // namespace kavra::test
