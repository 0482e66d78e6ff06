#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "common/state/core/port_registry.h"
#include "platform/core/listener_handle.h"

namespace orvane::map {

// The user's provider keys and use flags, for the tile catalogue. Left empty,
// keyed sources do not exist and use flags count as on.
struct MapEnginesCredentialsPort {
  // The user's key for a provider id, "" when none.
  std::function<std::string(std::string_view providerId)> credentialFor{};
  std::function<bool(std::string_view providerId)> providerEnabledFlag{};
  // Calls `listener` whenever a key or use flag changes.
  std::function<platform::ListenerHandle(std::function<void()> listener)> listenToCredentials{};
};
inline common::Port<MapEnginesCredentialsPort> mapEnginesCredentialsPort{"map/engines/MapEnginesCredentials",
                                                                          common::PortNeed::optional};

}  // namespace orvane::map
