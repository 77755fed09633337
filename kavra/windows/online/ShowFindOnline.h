#pragma once

#include <QList>

class QWidget;

namespace kavra {

class CredentialStore;
class AppContext;

// Tools › "Find names and pictures online": the window over the games of the
// selected emulators (`selectedGame` offers "the selected game"); with
// `emulators`, it looks up all their games at once (the setup wizard's new
// emulators). The catalogue's model tells the windows what it changed.
void ShowFindOnline(AppContext& context, CredentialStore& accounts, int selectedGame, QWidget* parent,
                    const QList<int>& emulators = {});

} // namespace kavra
