#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/date_time.h"
#include "common/format/format_context.h"
#include "common/sky/core/sky_direction.h"
#include "common/state/core/port_registry.h"
#include "map/painters/core/pin_sky_items.h"
#include "map/painters/core/sky_overlay_comets.h"
#include "platform/core/listenable.h"

namespace orvane::map {

// The selected planet; a selection without a name stands for every planet.
struct SelectedPlanet {
  std::optional<std::string> name;
};

// The radiant of the selected meteor shower and its expected hourly rate.
struct SelectedRadiant {
  common::SkyDirection position;
  double hourlyRate = 0;
};

// The selected asteroid's J2000 place and names.
struct SelectedAsteroid {
  std::string displayName;
  std::string fallbackName;
  double raHours = 0;
  double decDegrees = 0;
};

// The sky objects the user selected in the sky features, for the home map's
// sky items. A member left empty: nothing of that kind is selected.
struct HomeMapSkySelectionPort {
  std::function<std::optional<SelectedPlanet>()> selectedPlanet{};
  // The selected comet's position for the time and place, none without one.
  std::function<std::optional<common::SkyDirection>(const base::DateTime& time, double latitude, double longitude)>
      selectedCometPosition{};
  std::function<std::optional<SelectedRadiant>(const base::DateTime& time, double latitude, double longitude)>
      selectedRadiant{};
  std::function<std::optional<SelectedAsteroid>(const base::DateTime& time)> selectedAsteroid{};
  // The selected deep-sky object (or asteroid) and star (or constellation) markers.
  std::function<std::vector<SkyMarker>()> deepSkyMarkers{};
  std::function<std::vector<SkyMarker>()> starMarkers{};
  // What tells of a new selection; the sky items are built again on each.
  std::vector<platform::Listenable*> selectionChanges{};
};
inline common::Port<HomeMapSkySelectionPort> homeMapSkySelectionPort{"map/painters/HomeMapSkySelectionPort",
                                                                      common::PortNeed::optional};

// The rise and set sweeps of the Sun and the Moon that the home map draws
// along the dome's horizon, from the sky range store of the home shell. An
// empty port draws none.
struct HomeMapSweepArcsPort {
  std::function<std::vector<SweepArcItem>(const common::FormatContext& context)> sweepArcItems{};
  // What tells of new sweeps; asked when the dome starts listening.
  std::function<platform::Listenable*()> changes{};
};
inline common::Port<HomeMapSweepArcsPort> homeMapSweepArcsPort{"map/painters/HomeMapSweepArcsPort",
                                                              common::PortNeed::optional};

// A comet of the comet list with what the camera overlay needs of it.
struct ListedComet {
  std::string name;
  std::optional<double> magnitude;
  // Its position (with geocentric distance, AU) for a time and place; none
  // when it cannot be computed.
  std::function<std::optional<CometMarker>(const base::DateTime& time, double latitude, double longitude)> position{};
};

// The comet service and the camera overlay's settings, for the comet markers
// over the camera picture. A member left empty: no comets (mode off, no list,
// no selection).
struct SkyOverlayCometPort {
  std::function<CometOverlayMode()> cometMode{};
  // The selected comet's marker for the time and place (height 0), none without one.
  std::function<std::optional<CometMarker>(const base::DateTime& time, double latitude, double longitude)>
      selectedComet{};
  // Fetches the active comets brighter than the magnitude limit and calls
  // back on the UI loop: with the list, or with the error when neither the
  // network nor the cache give one.
  std::function<void(double magnitudeLimit, std::function<void(std::vector<ListedComet>)> onList,
                     std::function<void(const std::string& error)> onError)>
      fetchCometList{};
};
inline common::Port<SkyOverlayCometPort> skyOverlayCometPort{"map/painters/SkyOverlayCometPort",
                                                              common::PortNeed::optional};

}  // namespace orvane::map
