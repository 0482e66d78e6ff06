#pragma once

namespace orvane::map {

// Reads the credentials store and starts the backup scheduler, the usage
// sync and the usage alerts (once). The alerts show in the active window;
// their action opens the provider's usage sheet.
void startProviderCredentials();

}  // namespace orvane::map
