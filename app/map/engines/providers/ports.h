#pragma once

#include <QWidget>
#include <functional>
#include <string>

#include <qcoro/qcorotask.h>

#include "common/state/core/port_registry.h"
#include "map/engines/providers/core/credential_check_result.h"

namespace orvane::map {

// The key checks that run in hidden views of higher areas: the Google web
// map (Street View and the Maps JavaScript API) and the 3D-tiles view. Each
// is given the view to draw in, the provider id and a key that passed the
// plausibility test, and completes exactly once. Left empty, the check
// answers that no automatic check is available.
struct ProviderWebChecksPort {
  std::function<QCoro::Task<CredentialCheckResult>(const QWidget* view, std::string providerId, std::string key)>
      webMapCheck{};
  std::function<QCoro::Task<CredentialCheckResult>(const QWidget* view, std::string providerId, std::string key)>
      threeDTilesCheck{};
};
inline common::Port<ProviderWebChecksPort> providerWebChecksPort{"map/engines/providers/ProviderWebChecks",
                                                                 common::PortNeed::optional};

}  // namespace orvane::map
