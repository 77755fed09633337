#pragma once

namespace kavra {

class frmMain;

// The main window's "&Add Game" and "&Edit Game": the game manager on a new
// game or on the selected one, then the main window shows what OK changed.
void AddGames(frmMain& main);
void EditGame(frmMain& main);
// "Game settings" in the games drop-down: chosen attributes on every listed game.
void ChangeListedGames(frmMain& main);

} // namespace kavra
