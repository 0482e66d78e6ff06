#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

#include "aerospace/corridors/core/transit_site_search.h"
#include "aerospace/corridors/corridor_site_worker.h"
#include "base/zone_rules.h"
#include "common/geo/geo_point.h"
#include "platform/core/listener_handle.h"

namespace orvane::aerospace {

// Where the site finder reads the corridor analysis and the world around it.
// The defaults (defaultTransitSiteFinderSources) read the single corridor
// controller, the camera pin, the account and the elevation grids; tests
// give their own.
struct TransitSiteFinderSources {
  std::function<bool()> staffToolsEnabled;
  // The controller's site result; its identity tells one analysis from another.
  std::function<std::shared_ptr<const CorridorSiteResult>()> siteResult;
  // The controller's stored observer point and its ground elevation, metres.
  std::function<std::optional<common::GeoPoint>()> storedObserver;
  std::function<double()> groundElevationM;
  // The camera pin's position; none while it is not placed.
  std::function<std::optional<common::GeoPoint>()> cameraPin;
  // The zone of the corridor observer (null: UTC).
  std::function<std::shared_ptr<const base::IanaZone>()> corridorTimeZone;
  // The ground elevation in metres at a point (degrees); none when unknown.
  std::function<QCoro::Task<std::optional<double>>(double latitude, double longitude)> lookupGroundElevation;
  // How long one candidate's elevation lookup may take.
  std::chrono::milliseconds elevationLimit = std::chrono::seconds(8);
  CorridorSiteWorkerEntry searchEntry = transitSiteSearchWorkerEntry;
  // Each calls its argument on every change and stops when the handle goes.
  std::function<platform::ListenerHandle(std::function<void()>)> listenToAccount;
  std::function<platform::ListenerHandle(std::function<void()>)> listenToController;
  std::function<platform::ListenerHandle(std::function<void()>)> listenToCameraPin;
};

TransitSiteFinderSources defaultTransitSiteFinderSources();

}  // namespace orvane::aerospace
