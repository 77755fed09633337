#pragma once

#include <QList>
#include <QString>
#include <optional>

namespace kavra {

class Catalogue;

// The game settings window without its window: the attributes whose
// "include" box is checked, set on every listed game at once. An attribute
// left out (nullopt) is not touched.
struct GameSettings {
    std::optional<QString> manufacturer; // set as it is, also when empty
    std::optional<QString> year;
    // Positions in the standing-data lists; -1 (nothing selected) changes nothing.
    std::optional<int> genre;
    std::optional<int> origin;
    std::optional<int> displayType;
    std::optional<int> colour;
    std::optional<QString> players; // changes nothing unless it is a number
    std::optional<bool> playable;
    std::optional<int> ratingSlider; // rating = slider / 2
    std::optional<bool> favourite;

    // Applies the settings to the games (the values of their GameIds);
    // removed games are skipped. Nothing is saved. Returns how many games were changed.
    int Apply(Catalogue& catalogue, const QList<int>& games) const;
};

} // namespace kavra
