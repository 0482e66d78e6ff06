#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <qcoro/qcorotask.h>

#include "base/zoned_date_time.h"
#include "common/sky/core/catalogue_star.h"
#include "common/sky/core/constellation_table.h"
#include "planning/deep_sky/core/constellation_ranking.h"
#include "planning/deep_sky/core/constellation_target.h"
#include "planning/deep_sky/core/night_window.h"
#include "platform/core/listener_handle.h"

namespace orvane::planning {

// The moment and place the panel ranks for: the planning time in the display
// zone, or now at (0, 0) without a planning context.
struct ConstellationPlanning {
  base::ZonedDateTime time;
  double latitude = 0;
  double longitude = 0;
};

// The planning moment and place of the running app: the planning time in the
// display zone at the planning place, or now at (0, 0) before start-up has
// set up the planning context.
ConstellationPlanning currentConstellationPlanning();

// Calls `changed` on each change of the planning time, the planning place and
// the device location, until the handle is dropped. Start-up must have set up
// the planning context.
platform::ListenerHandle listenToPlanningMoment(std::function<void()> changed);

// What the panel state reads from outside; tests give their own.
struct ConstellationsPanelServices {
  // The bright stars of the sky catalogue; throws when it cannot be loaded.
  std::function<QCoro::Task<std::vector<common::CatalogueStar>>()> loadStars{};
  std::function<ConstellationPlanning()> planning{};
  // Whether start-up has set up the planning context; only then does the
  // panel listen to the planning clock and place and set the planning time.
  std::function<bool()> planningReady{};
  // Whether the ephemeris page has started in this run; only then does the
  // panel show and select the selected constellation.
  std::function<bool()> ephemerisOpened{};
};

// The services of the running app: the packaged bright-star list, the
// planning context, the ephemeris page's flag.
ConstellationsPanelServices appConstellationsPanelServices();

// What one build of the panel lays out.
struct ConstellationsPanelFrame {
  enum class Content {
    selected,    // the selected constellation's header and year visibility
    loading,     // the bright-star list is loading
    noPlanning,  // loaded, but no planning context
    list,        // the header, and the rows when there are any
  };
  Content content = Content::loading;
  std::optional<ConstellationTarget> selected;
  std::optional<NightWindow> window;      // none: no astronomical darkness
  std::vector<RankedConstellation> rows;  // best first
  std::int64_t planningTimeMs = 0;
  double moonIlluminatedFraction = 0;  // at the planning time
  double latitude = 0;
  double longitude = 0;
};

// The state of the constellations panel: the star-list load (started on
// first use), the constellation table (built once), whether the panel shows
// the selected constellation, and the expanded row. `rebuild` is called
// whenever the panel should lay out again. UI thread only.
class ConstellationsTonightPanelState {
 public:
  ConstellationsTonightPanelState(ConstellationsPanelServices services, std::function<void()> rebuild);
  ~ConstellationsTonightPanelState();
  ConstellationsTonightPanelState(const ConstellationsTonightPanelState&) = delete;
  ConstellationsTonightPanelState& operator=(const ConstellationsTonightPanelState&) = delete;

  // The panel is shown: decides once whether it shows the selected
  // constellation, starts listening to the planning time and place and
  // starts the star-list load.
  void start();
  // The panel is removed: stops listening; a load still running is ignored.
  void dispose();

  // Every build: the night window and the rankings, computed again.
  ConstellationsPanelFrame frame();

  // The chevron of a row: collapses it when expanded, else expands it alone.
  void toggleConstellationRow(const std::string& abbreviation);
  const std::optional<std::string>& expandedAbbreviation() const;

  // A tap on a row: the planning time moves to the constellation's best
  // moment (with a planning context), and once the ephemeris page has been
  // opened the constellation becomes the selected sky target.
  void useConstellationTarget(const ConstellationTarget& target) const;

  bool showEmbedded() const;
  // The table; empty before the load and after a failed one.
  const common::ConstellationTable& constellations() const;

 private:
  struct Shared;
  static QCoro::Task<> load(std::shared_ptr<Shared> shared);

  std::shared_ptr<Shared> shared_;
};

// The target a ranked row hands to the map and the header.
ConstellationTarget constellationTargetOf(const RankedConstellation& row);

}  // namespace orvane::planning
