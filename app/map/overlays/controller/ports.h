#pragma once

#include <functional>
#include <optional>
#include <string>

#include <qcoro/qcorotask.h>

#include "common/state/core/port_registry.h"
#include "map/overlays/controller/core/deep_link.h"

namespace orvane::map {

// What applying an incoming link needs of the subsystems above the map.
// Empty members answer "not available": a planning link that cannot be read
// changes nothing, and file and plan links are logged and dropped.
struct DeepLinkServicesPort {
  // The planning link's fields; none when the link is not one.
  std::function<std::optional<DeepLink>(const std::string& link)> parseDeepLink{};
  // Opens a file link as an external file (reports its own failures).
  std::function<QCoro::Task<>(std::string link)> openExternalFile{};
  // Asks the ephemeris page to show a section.
  std::function<void(int section)> openEphemerisSection{};
};
inline common::Port<DeepLinkServicesPort> deepLinkServicesPort{"map/overlays/controller/DeepLinkServicesPort",
                                                               common::PortNeed::optional};

// How a plan link opens its plan, which the user's stores do. Without it a
// plan link is logged and dropped.
struct DeepLinkPlansPort {
  // Opens the plan with that sid as the active plan.
  std::function<QCoro::Task<>(std::string sid)> openPlanBySid{};
};
inline common::Port<DeepLinkPlansPort> deepLinkPlansPort{"map/overlays/controller/DeepLinkPlansPort",
                                                         common::PortNeed::optional};

// Where a planning link's aperture goes: the viewfinder's depth-of-field
// preview, which keeps and stores it. Without it the aperture is dropped.
struct DeepLinkViewfinderPort {
  // An f-number; the viewfinder clamps it to its range.
  std::function<void(double fNumber)> setDofAperture{};
};
inline common::Port<DeepLinkViewfinderPort> deepLinkViewfinderPort{"map/overlays/controller/DeepLinkViewfinderPort",
                                                                   common::PortNeed::optional};

}  // namespace orvane::map
