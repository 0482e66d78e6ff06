#pragma once

namespace orvane::home {

// Registers the home shell with the application: the ports of lower levels
// that the shell's own parts answer. Start-up calls it once, after the
// features.
void registerHomeModule();

}  // namespace orvane::home
