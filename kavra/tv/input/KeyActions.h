#pragma once

#include "input/NavigationAction.h"

#include <Qt>
#include <optional>

namespace kavra {

// The keyboard's (and a TV remote's) share of navigation: arrows move,
// Enter/Space/Select accept, Escape/Backspace/Back go back, Page Up/Down
// and the channel keys page, Ctrl+Page Up/Down and the media previous/next
// keys jump by letter, the Menu key and F10 open the menu.
std::optional<NavigationAction::Value> ActionForKey(int key, Qt::KeyboardModifiers modifiers);

} // namespace kavra
