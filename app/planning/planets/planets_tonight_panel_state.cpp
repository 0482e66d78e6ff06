/*
 * Feeds the planets panel and carries out its taps. Each frame() pulls the planning moment, place
 * and window through the services and gets rows and chart through the caches, while the listeners
 * and toggleRow merely ask for a rebuild. A row tap goes the other way: useRow moves the planning
 * time, then stores the selection.
 */
#include "planning/planets/planets_tonight_panel_state.h"

#include <utility>

#include "astronomy/engine/astro_time.h"
#include "astronomy/engine/illumination.h"
#include "base/date_time.h"
#include "common/context/planning_context.h"
#include "common/context/planning_place.h"
#include "planning/deep_sky/constellations_tonight_panel_state.h"
#include "planning/deep_sky/core/deep_sky_night_window.h"
#include "planning/deep_sky/display_zone_clock.h"
#include "planning/planets/planet_selection.h"
#include "planning/sequencer/core/night_window.h"
#include "platform/core/listenable.h"

namespace orvane::planning {

// The functions capture nothing and read the application's state when called, so one set of
// services keeps giving current values.
PlanetsPanelServices appPlanetsPanelServices() {
  PlanetsPanelServices services;
  services.planning = [] {
    const ConstellationPlanning planning = currentConstellationPlanning();
    return PlanetsPlanning{planning.time.millisecondsSinceEpoch(), planning.latitude, planning.longitude};
  };
  services.nightWindow = [](std::int64_t planningTimeMs) {
    const NoonToNoonBounds bounds = nightWindow(planningTimeMs, displayZoneClock());
    return PlanetsNightWindow{bounds.startMs, bounds.endMs};
  };
  services.homePresent = [] { return common::isHomeScreenStateCreated(); };
  services.setPlanningTime = [](std::int64_t timeMs) {
    common::setPlanningTime(base::DateTime::fromMillisecondsSinceEpoch(timeMs, true), true);
  };
  return services;
}

PlanetsTonightPanelState::PlanetsTonightPanelState(PlanetsPanelServices services, bool selection,
                                                   std::function<void()> rebuild)
    : services_(std::move(services)), selection_(selection), rebuild_(std::move(rebuild)) {
  // The first half guards against an unset function, since calling an empty std::function throws.
  if (services_.homePresent && services_.homePresent()) {
    // The callback holds this, so the object has to stay at one address while it listens.
    planningListener_ = listenToPlanningMoment([this] { rebuild_(); });
  }
  if (selection_) {
    selectionListener_ =
        platform::listenToAll({&selectedPlanetSlot(), &showSelectedPlanetSlot()}, [this] { rebuild_(); });
  }
}

// Members are destroyed in reverse order of declaration, so both listener handles go before the
// rebuild_ function their callbacks use.
PlanetsTonightPanelState::~PlanetsTonightPanelState() = default;

PlanetsPanelFrame PlanetsTonightPanelState::frame() {
  PlanetsPanelFrame frame;
  frame.homePresent = services_.homePresent && services_.homePresent();
  frame.planning = services_.planning();
  // The window is derived from the planning time just read, and both go into the row lookup below,
  // so these steps cannot be swapped.
  frame.window = services_.nightWindow(frame.planning.timeMs);
  const PlanetsPlanning& planning = frame.planning;
  // The cache works with ZonedDateTime and the computation with milliseconds, so instants are
  // wrapped here and unwrapped in the callback.
  frame.rows = cachedNightPlanets(
      rowsCache_, base::ZonedDateTime::fromMillisecondsSinceEpoch(planning.timeMs),
      base::ZonedDateTime::fromMillisecondsSinceEpoch(frame.window.startMs),
      base::ZonedDateTime::fromMillisecondsSinceEpoch(frame.window.endMs), planning.latitude, planning.longitude,
      [](const base::ZonedDateTime& time, const base::ZonedDateTime& start, const base::ZonedDateTime& end,
         double latitude, double longitude) {
        return computePlanetNightRows(time.millisecondsSinceEpoch(), start.millisecondsSinceEpoch(),
                                      end.millisecondsSinceEpoch(), latitude, longitude);
      });
  frame.chart = chartCache_.chart(frame.window.startMs, planning.latitude, planning.longitude);
  frame.moonIlluminatedFraction =
      astro::computeIllumination(astro::Body::Moon, astro::astroTimeFromEpochMillis(planning.timeMs)).phaseFraction;
  const std::optional<PlanetNightRow>& selected = selectedPlanetSlot().value();
  if (selection_ && frame.homePresent && selected && showSelectedPlanetSlot().value()) {
    // The stored row is a copy from the moment of the tap, and useRow may have moved the planning
    // time just before storing it, so its current altitude and magnitude can belong to the earlier
    // time. The row of the same name from this frame replaces it when there is one.
    frame.selected = *selected;
    for (const PlanetNightRow& row : *frame.rows) {
      if (row.body.name == selected->body.name) frame.selected = row;
    }
  }
  return frame;
}

// A single name is held, so at most one row is open: with Mars open, toggling Saturn closes Mars,
// and toggling Saturn again leaves none open.
void PlanetsTonightPanelState::toggleRow(const std::string& name) {
  if (expandedName_ == name) {
    expandedName_.reset();
  } else {
    expandedName_ = name;
  }
  rebuild_();
}

void PlanetsTonightPanelState::useRow(const PlanetNightRow& row) {
  if (!services_.homePresent || !services_.homePresent()) return;
  // Without a best moment the planning time stays as it is, but the planet is still selected.
  if (row.bestTimeMs && services_.setPlanningTime) services_.setPlanningTime(*row.bestTimeMs);
  selectPlanet(row);
}

}  // namespace orvane::planning
