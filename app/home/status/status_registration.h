#pragma once

namespace orvane::home {

// Gives the status banners the sync of what waits: the offline banner's
// reconnection sends it. Part of registerHomeModule().
void registerStatusSync();

}  // namespace orvane::home
