#pragma once

namespace orvane::root {

// The user's provider keys for the tile catalogue and the network time-zone
// lookup, from the credentials store.
void installProviderCredentialsPorts();

// Reads the credentials store and starts the backup scheduler (once).
void startProviderCredentials();

}  // namespace orvane::root
