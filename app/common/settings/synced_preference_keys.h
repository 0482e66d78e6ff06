#pragma once

#include <string_view>

namespace orvane::common::inline settings {

// Whether a preference key travels with the account's settings snapshot.
// Device-local state (positions, caches, histories, sessions, the backend's
// address, the sync's own bookkeeping) and secrets stay on the device; the
// SharpCap bridge settings are shared even though their names hold
// "access_code".
bool isSyncablePreferenceKey(std::string_view key);

}  // namespace orvane::common::settings
