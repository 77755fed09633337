#pragma once

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QtGlobal>
#include <optional>

namespace kavra {

// "Hold this button combination to end the game": the combination's buttons
// all held on one controller for long enough says so, once, until they are
// let go. Off unless the user chose a combination. Times are milliseconds of
// a monotonic clock given by the caller.
class EndGameCombination {
public:
    struct Settings {
        bool enabled = false;
        // SDL_GameControllerButton values.
        QList<int> buttons;
        int holdMs = 2000;
    };

    // "back+start" (SDL's button names, joined by '+'); empty when a name is
    // not a button or fewer than two are given: one button alone is too easily
    // held in a game.
    static std::optional<QList<int>> ButtonsFromText(const QString& text);
    static QString TextOf(const QList<int>& buttons);
    // The settings for the couch mode's setting (`SettingName`): on with the
    // buttons of a combination like "back+start", off when empty or not one.
    static Settings FromSetting(const QString& text);
    static constexpr auto SettingName = "EndGameCombination";

    void setSettings(Settings settings);
    const Settings& settings() const { return m_settings; }

    void buttonChanged(int controller, int button, bool down, qint64 now);
    void controllerGone(int controller);
    void reset();

    // True once when the combination has been held long enough by `now`.
    bool held(qint64 now);
    // When `held` turns true if nothing changes; empty when it will not.
    std::optional<qint64> dueAt() const;

private:
    bool complete(const QSet<int>& pressed) const;

    Settings m_settings;
    QHash<int, QSet<int>> m_pressed;
    // The controller holding the whole combination, since when, and whether
    // it has already been told.
    std::optional<int> m_holder;
    qint64 m_since = 0;
    bool m_told = false;
};

} // namespace kavra
