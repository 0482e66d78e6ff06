#pragma once

namespace orvane::home {

// Registers the shell with the application: the ports of the areas below
// that the shell's own services fill. Start-up calls it once, after the
// features' modules.
void registerHomeModule();

}  // namespace orvane::home
