#pragma once

#include <functional>

namespace orvane::common {

// The platform's selection tick: the light feedback that pickers and map
// actions give when they set a value. A desktop has nothing to feel, so the
// tick does nothing until a host that can play one installs its player.
using SelectionHapticPlayer = std::function<void()>;

// Installs the player (an empty function removes it); returns the previous one.
SelectionHapticPlayer setSelectionHapticPlayer(SelectionHapticPlayer player);

// Plays one selection tick through the installed player, if any.
void playSelectionHaptic();

}  // namespace orvane::common
