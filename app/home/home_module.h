#pragma once

namespace orvane::home {

// Registers the home area with the application: the ports of lower levels
// that the shell's own code fills. Start-up calls it once, after the
// feature areas' modules.
void registerHomeModule();

}  // namespace orvane::home
