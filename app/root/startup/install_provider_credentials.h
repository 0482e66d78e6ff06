#pragma once

#include <functional>

#include "platform/core/listener_handle.h"

namespace orvane::root {

// The user's provider keys for the tile catalogue and the network time-zone
// lookup, from the credentials store.
// Fill before the home map restores its choices, which read the keys.
void installProviderCredentialsPorts();

// Calls `listener` whenever a key, a use flag or another stored provider
// choice changes, and once when the store has been read.
platform::ListenerHandle listenToProviderCredentials(std::function<void()> listener);

// Reads the credentials store and starts the backup scheduler (once).
void startProviderCredentials();

}  // namespace orvane::root
