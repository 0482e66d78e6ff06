#pragma once

#include <QCoroTask>
#include <functional>
#include <optional>
#include <string>

#include "common/state/core/port_registry.h"

namespace orvane::user_data {

// The user's provider credentials: their keys, switches and usage counters,
// and the TimeZoneDB lookup that uses them. While the port is empty no
// provider is switched on, so the network time-zone lookup asks no service.
struct TimeZonesCredentialsPort {
  // Completes once the keys, switches and counters are loaded.
  std::function<QCoro::Task<>()> loadProviderCredentials{};
  // Whether the provider is switched on (false when unset).
  std::function<bool(const std::string& provider)> providerEnabledFlag{};
  // The provider's stored key, empty when none.
  std::function<std::string(const std::string& provider)> credentialFor{};
  // Adds `count` uses to the provider's counter of the current billing month.
  std::function<void(const std::string& provider, int count)> recordProviderUsage{};
  // The zone name at a place (degrees) from TimeZoneDB with the user's key,
  // or none; never throws for network failures.
  std::function<QCoro::Task<std::optional<std::string>>(double latitude, double longitude)> timeZoneDbAt{};
};
inline common::Port<TimeZonesCredentialsPort> timeZonesCredentialsPort{"user_data/time_zones/TimeZonesCredentialsPort",
                                                                       common::PortNeed::optional};

}  // namespace orvane::user_data
