#pragma once

#include <qcoro/qcorotask.h>

#include <functional>
#include <string>

#include "common/state/core/port_registry.h"

namespace orvane::home {

// The user's provider credentials, for the place providers that need a key.
// While the port is empty no provider holds a key, so those providers answer
// an empty list without a request; a member left empty counts as "no key",
// "switched off", "nothing to load" or "usage not counted".
struct GeocoderCredentialsPort {
  // Completes once the keys and use flags are loaded.
  std::function<QCoro::Task<>()> loadProviderCredentials{};
  // The provider's use flag (false when none is stored).
  std::function<bool(const std::string& providerId)> providerEnabledFlag{};
  // The user's key for the provider, "" when none.
  std::function<std::string(const std::string& providerId)> credentialFor{};
  // Adds `count` uses to the provider's counter of the current billing month.
  std::function<void(const std::string& providerId, int count)> recordProviderUsage{};
};
inline common::Port<GeocoderCredentialsPort> geocoderCredentialsPort{"home/search/geocoders/GeocoderCredentials",
                                                                     common::PortNeed::optional};

}  // namespace orvane::home
