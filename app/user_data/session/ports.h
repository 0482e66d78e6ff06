#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/l10n/message_lookup.h"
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

// What the usage reports read of the shell and the map. Start-up fills it;
// while a member is empty its part is left out: no seconds are counted
// without the map's key, and the members of the base record read as unknown
// ("", false).
struct UsageReportPort {
  // The usage key of the map in front ("vr", "google/hybrid").
  std::function<std::string()> mapUsageKey{};
  // A full page lies over the home page.
  std::function<bool()> pageOverHome{};
  // The device was found to be in mainland China.
  std::function<bool()> inMainlandChina{};
  // The language tags of the device locales, in the device's order, and
  // the locale the user chose (none: the device's are followed).
  std::function<std::vector<std::string>()> deviceLocaleTags{};
  std::function<std::optional<common::LocaleParts>()> chosenLocale{};
  // The camera pin's looked-up ground elevation value.
  std::function<std::optional<double>()> cameraGroundElevation{};
};
inline common::Port<UsageReportPort> usageReportPort{"user_data/session/UsageReportPort", common::PortNeed::optional};

}  // namespace orvane::user_data
