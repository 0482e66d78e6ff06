#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "planning/comets_meteors/core/night_planets_cache.h"
#include "planning/planets/core/night_visibility_chart.h"
#include "planning/planets/core/planet_night_rows.h"
#include "platform/core/listener_handle.h"

namespace orvane::planning {

// The moment and place the panel is for: the planning time (epoch
// milliseconds) and the planning place in degrees.
struct PlanetsPlanning {
  std::int64_t timeMs = 0;
  double latitude = 0;
  double longitude = 0;
};

// The night window: from local noon of the planning date in the display zone
// (the previous day's before noon) for 24 hours, epoch milliseconds.
struct PlanetsNightWindow {
  std::int64_t startMs = 0;
  std::int64_t endMs = 0;
};

// What the panel state reads and moves outside itself; tests give their own.
struct PlanetsPanelServices {
  std::function<PlanetsPlanning()> planning{};
  std::function<PlanetsNightWindow(std::int64_t planningTimeMs)> nightWindow{};
  // Whether the home page (and its planning context) exists; only then are
  // rows tappable and the panel listens to the planning time and place.
  std::function<bool()> homePresent{};
  // Moves the planning time, with feedback.
  std::function<void(std::int64_t timeMs)> setPlanningTime{};
};

// The running app's: the planning time (now without a pinned one) and place
// (0, 0 without a location), the display zone's noon-to-noon night.
PlanetsPanelServices appPlanetsPanelServices();

// What one build of the panel shows.
struct PlanetsPanelFrame {
  // The selected planet's card instead of the list: the list's row of that
  // planet, or the selected row itself when the list has none.
  std::optional<PlanetNightRow> selected;
  std::shared_ptr<const std::vector<PlanetNightRow>> rows;
  std::optional<NightVisibilityChart> chart;
  PlanetsPlanning planning;
  PlanetsNightWindow window;
  double moonIlluminatedFraction = 0;  // at the planning time
  bool homePresent = false;
};

// The planets panel's state: the cached rows and chart, the expanded row and
// the selection mode. `rebuild` is called whenever the panel should lay out
// again (a new planning moment or place, a new selection). UI thread only.
class PlanetsTonightPanelState {
 public:
  // With `selection` a selected planet replaces the list by its own card.
  PlanetsTonightPanelState(PlanetsPanelServices services, bool selection, std::function<void()> rebuild);
  ~PlanetsTonightPanelState();
  PlanetsTonightPanelState(const PlanetsTonightPanelState&) = delete;
  PlanetsTonightPanelState& operator=(const PlanetsTonightPanelState&) = delete;

  // Every build: the rows and the chart from their caches or computed again.
  PlanetsPanelFrame frame();

  // The chevron of a row: collapses it when expanded, else expands it alone.
  void toggleRow(const std::string& name);
  const std::optional<std::string>& expandedName() const { return expandedName_; }

  // A row tap (home page present only): the planning time moves to the best
  // moment when there is one, then the row becomes the selected planet.
  void useRow(const PlanetNightRow& row);

 private:
  PlanetsPanelServices services_;
  bool selection_;
  std::function<void()> rebuild_;
  std::optional<std::string> expandedName_;
  NightPlanetsCache<PlanetNightRow> rowsCache_;
  NightVisibilityCache chartCache_;
  platform::ListenerHandle planningListener_;
  platform::ListenerHandle selectionListener_;
};

}  // namespace orvane::planning
