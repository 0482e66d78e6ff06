#pragma once

#include <functional>
#include <vector>

namespace orvane::common::inline widgets {

// The close callbacks of the open overlay popups, kept for the process so
// that any feature can close the newest popup, or all of them.

// Appends `close` (newest last) and returns a callback that removes it again
// (harmless to call more than once).
std::function<void()> registerPopupDismisser(std::function<void()> close);

// The registered close callbacks, oldest first.
std::vector<std::function<void()>> popupDismissers();

// Calls the newest popup's close callback; false when none is open.
bool dismissNewestPopup();

// Closes every open popup, newest first.
void dismissAllPopups();

}  // namespace orvane::common::widgets
