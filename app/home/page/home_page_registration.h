#pragma once

namespace orvane::home {

// Gives the home page what it shows and does from the areas below it: the
// plan strip, the working session and its scene history, the update checks,
// the stored blocked hosts and place names, the once-per-process start
// links, the Edit menu's undo and paste, and the pages opened over the home
// map.
// Part of registerHomeModule().
void registerHomePage();

}  // namespace orvane::home
