#pragma once

namespace orvane::home {

// Registers the home shell with the application: the home page, its rail,
// menus, search, date-time panel, front page and tool cards, the first
// frame's feed attachment, and the ports of lower levels and of this area
// that the shell fills with what it may include (every area below it).
// Start-up calls it once, after the feature areas' modules.
void registerHomeModule();

}  // namespace orvane::home
