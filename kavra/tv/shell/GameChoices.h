#pragma once

#include "catalogue/CatalogueIds.h"

#include <QAbstractListModel>
#include <QList>
#include <QString>

namespace kavra {

class AppContext;
struct EmulatorRecord;
struct GameRecord;
struct ParameterRecord;

// The parameter choices the game screen offers for one game: those of its
// emulator's parameters that have a set of options, each with the option the
// game has, "off" first for the parameter not given. A change is kept on the
// game through the same ParameterChoices calls as the desk's parameter list,
// told through the catalogue model and saved, and the next launch uses it.
// A single-game emulator's games offer none: the game keeps no choices.
class GameChoices : public QAbstractListModel {
    Q_OBJECT
public:
    enum Role {
        NameRole = Qt::UserRole + 1, // the parameter, as the desk's list names it
        ValueRole,                   // the value chosen
        ValuesRole,                  // "off", then the options
        CurrentRole,                 // the value chosen's position in ValuesRole
        ParameterRole,               // the parameter's index in the emulator's
    };

    // `off`: the value first in every choice.
    GameChoices(AppContext& context, QString off, QObject* parent = nullptr);

    // The game (its index in the catalogue) whose choices are shown; -1: none.
    void setGame(int game);
    int game() const { return m_game; }

    // Moves choice `row` `by` values, round from the last to "off" and on.
    void change(int row, int by);
    // Makes value `value` (0: off, then the options) choice `row`'s.
    void choose(int row, int value);

    // Whether the game screen offers the parameter: listed by the desk's
    // parameter list, advanced, configured and with a set of options.
    static bool Offered(const ParameterRecord& parameter);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    struct Choice {
        int parameter = -1;
        QList<int> options; // the options shown, by their index in the parameter's

        bool operator==(const Choice&) const = default;
    };

    // The choices the game's emulator offers now.
    QList<Choice> listed() const;
    // The same choices tell their values anew; others start the list over.
    void refresh();
    void gamesChanged(const QList<GameId>& games);
    void gamesRemoved(const QList<GameId>& games);
    const EmulatorRecord* emulator() const;
    // The position in the values of what the game gives the emulator.
    int current(const Choice& choice) const;

    AppContext& m_context;
    QString m_off;
    int m_game = -1;
    QList<Choice> m_choices;
};

} // namespace kavra
