#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "common/state/core/port_registry.h"

namespace orvane::user_data {

// The user's own map-service keys, read when the Mapbox token is chosen.
// While the port is empty the user has no key of their own.
struct SessionCredentialsPort {
  // A non-empty key is stored for the provider and its use flag is on.
  std::function<bool(std::string_view providerId)> isProviderKeyActive{};
  // The provider's stored key, "" when none.
  std::function<std::string(std::string_view providerId)> credentialFor{};
};
inline common::Port<SessionCredentialsPort> sessionCredentialsPort{"user_data/session/SessionCredentialsPort",
                                                                   common::PortNeed::optional};

}  // namespace orvane::user_data
