#include "shell/GameChoices.h"

#include "app/AppContext.h"
#include "catalogue/ParameterChoices.h"
#include "launch/CommandComposer.h"

#include <QStringList>

namespace kavra {

namespace {

QString LabelOf(const ParameterOption& option)
{
    return option.strDescription.isEmpty() ? option.strValue : option.strDescription;
}

} // namespace

GameChoices::GameChoices(AppContext& context, QString off, QObject* parent)
    : QAbstractListModel(parent), m_context(context), m_off(std::move(off))
{
    CatalogueModel& model = context.model;
    connect(&model, &CatalogueModel::gamesChanged, this, &GameChoices::gamesChanged);
    connect(&model, &CatalogueModel::gamesRemoved, this, &GameChoices::gamesRemoved);
    connect(&model, &CatalogueModel::emulatorsChanged, this, &GameChoices::refresh);
    connect(&model, &CatalogueModel::reset, this, &GameChoices::refresh);
}

bool GameChoices::Offered(const ParameterRecord& parameter)
{
    // What the desk's list shows, and of that what its value button offers a set for.
    if (parameter.ShownName().isEmpty())
        return false;
    if (parameter.bytType != ptAdvancedSwitch && parameter.bytType != ptAdvancedConfigEntry)
        return false;
    return parameter.bytAdvancedKind == advancedkindDistinctSet && CommandComposer::IsConfigured(parameter);
}

void GameChoices::setGame(int game)
{
    if (game == m_game)
        return;
    m_game = game;
    beginResetModel();
    m_choices = listed();
    endResetModel();
}

const EmulatorRecord* GameChoices::emulator() const
{
    const Catalogue& catalogue = m_context.catalogue;
    const GameRecord* game = catalogue.findGame(GameId(m_game));
    return game ? catalogue.findEmulator(game->emulator()) : nullptr;
}

QList<GameChoices::Choice> GameChoices::listed() const
{
    const EmulatorRecord* shown = emulator();
    QList<Choice> choices;
    if (!shown || shown->booSingleGameEmulator)
        return choices;
    for (int i = 0; i < shown->Parameters.size(); ++i) {
        const ParameterRecord& parameter = shown->Parameters[i];
        if (!Offered(parameter))
            continue;
        Choice choice{i, {}};
        // The options the desk's value list shows: those with a text.
        for (int k = 0; k < parameter.Options.size(); ++k) {
            if (!LabelOf(parameter.Options[k]).isEmpty())
                choice.options.append(k);
        }
        choices.append(choice);
    }
    return choices;
}

void GameChoices::refresh()
{
    QList<Choice> choices = listed();
    if (choices == m_choices) {
        if (!m_choices.isEmpty())
            Q_EMIT dataChanged(index(0), index(int(m_choices.size()) - 1));
        return;
    }
    beginResetModel();
    m_choices = std::move(choices);
    endResetModel();
}

void GameChoices::gamesChanged(const QList<GameId>& games)
{
    // A grouped partner may have changed with the game's choice, or the desk changed it.
    if (games.contains(GameId(m_game)))
        refresh();
}

void GameChoices::gamesRemoved(const QList<GameId>& games)
{
    if (games.contains(GameId(m_game)))
        refresh();
}

int GameChoices::current(const Choice& choice) const
{
    const GameRecord& game = m_context.catalogue.game(GameId(m_game));
    if (!game.ParameterOn.value(choice.parameter) || choice.parameter >= emulator()->Parameters.size())
        return 0;
    // What the launch gives the emulator.
    const int option = CommandComposer::ChosenOptions(emulator()->Parameters[choice.parameter],
                                                      game.ParameterValues.value(choice.parameter))
                           .value(0, -1);
    return int(choice.options.indexOf(option)) + 1;
}

void GameChoices::choose(int row, int value)
{
    if (row < 0 || row >= m_choices.size() || !emulator())
        return;
    const Choice choice = m_choices[row];
    if (value < 0 || value > choice.options.size() || value == current(choice))
        return;
    GameRecord& game = m_context.catalogue.game(GameId(m_game));
    const QList<ParameterRecord>& parameters = emulator()->Parameters;
    if (value > 0) {
        // As the desk's value list stores it: the option's index.
        ParameterChoices::SetValue(game, parameters, choice.parameter, QString::number(choice.options[value - 1]));
    }
    ParameterChoices::Set(game, parameters, choice.parameter, value > 0);
    m_context.CatalogueChanged(CatalogueFile::Games);
    m_context.model.GamesChanged({GameId(m_game)});
}

void GameChoices::change(int row, int by)
{
    if (row < 0 || row >= m_choices.size() || !emulator())
        return;
    const int values = int(m_choices[row].options.size()) + 1;
    choose(row, ((current(m_choices[row]) + by) % values + values) % values);
}

int GameChoices::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_choices.size());
}

QVariant GameChoices::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_choices.size() || !emulator())
        return {};
    const Choice& choice = m_choices[index.row()];
    // Until the emulators' change is told, the list may be longer than its parameters.
    if (choice.parameter >= emulator()->Parameters.size())
        return {};
    const ParameterRecord& parameter = emulator()->Parameters[choice.parameter];
    const auto values = [&] {
        QStringList texts{m_off};
        for (int option : choice.options)
            texts.append(LabelOf(parameter.Options[option]));
        return texts;
    };
    switch (role) {
    case Qt::DisplayRole:
    case NameRole:
        return parameter.ShownName();
    case ValueRole:
        return values().value(current(choice));
    case ValuesRole:
        return values();
    case CurrentRole:
        return current(choice);
    case ParameterRole:
        return choice.parameter;
    default:
        return {};
    }
}

QHash<int, QByteArray> GameChoices::roleNames() const
{
    return {{NameRole, "name"},
            {ValueRole, "value"},
            {ValuesRole, "values"},
            {CurrentRole, "current"},
            {ParameterRole, "parameter"}};
}

} // namespace kavra
