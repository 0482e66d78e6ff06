#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/date_time.h"
#include "common/l10n/app_localizations.h"
#include "planning/meteors/core/meteor_details_series.h"
#include "planning/meteors/core/meteor_shower.h"
#include "planning/meteors/core/meteor_tally.h"
#include "platform/core/completer.h"
#include "platform/core/value_notifier.h"

namespace orvane::planning {

// What a details page reads of the app's planning: the planning time (now
// before the home screen exists), the planning place (0, 0 without one),
// whether there is a planning context whose time the page may set and
// whether it has an observer location.
struct MeteorPlanningInputs {
  base::DateTime planningTime;
  double latitude = 0;
  double longitude = 0;
  bool hasPlanningContext = false;
  bool hasObserverLocation = false;
};
MeteorPlanningInputs currentMeteorPlanningInputs();

// The state of one open meteor shower details page (one shower, one year).
class MeteorShowerDetailsState {
 public:
  MeteorShowerDetailsState(MeteorShowerRecord shower, int year);

  const MeteorShowerRecord& shower() const { return shower_; }
  int year() const { return year_; }

  base::DateTime windowStart;
  base::DateTime windowEnd;
  base::DateTime peak;
  platform::ValueNotifier<base::DateTime> pickedTime;
  std::vector<ObservedDayCount> observedCounts;
  bool loadingObserved = false;
  std::vector<AltitudeSample> moonSeries;
  std::vector<AltitudeSample> radiantSeries;
  std::optional<double> pickedSolarLongitude;
  // The camera tally download, started the first time the network card is
  // built and shared by every later build of it; none while not started.
  std::shared_ptr<std::optional<std::optional<MeteorTally>>> tallyResult;
  bool showFullPlot = false;
  // The planning inputs the page was set up with.
  MeteorPlanningInputs planning;
  // False once the page is gone: late answers are dropped.
  std::shared_ptr<bool> alive = std::make_shared<bool>(true);
  // Notified when a field other than pickedTime changes.
  platform::ValueNotifier<int> revision{0};

  void bump() { revision.setValue(revision.value() + 1); }

 private:
  MeteorShowerRecord shower_;
  int year_;
};

// Sets the page up: the window around the year's peak, the picked time (the
// planning time on this year's page, else the peak), its solar longitude and
// the altitude series; returns whether the observed counts should load (this
// year's page near the peak).
bool initDetailsState(MeteorShowerDetailsState& state, const MeteorPlanningInputs& planning);

// The page's year is the calendar year of the planning time.
bool isThisYearsPage(const MeteorShowerDetailsState& state);

// A pointer at x over a chart `width` pixels wide moves the picked time
// (nothing when the plot range has no width).
void onChartPointer(MeteorShowerDetailsState& state, double x, double width);
// Releasing the pointer makes the picked time the app's planning time, only
// on this year's page with a planning context and an observer location.
void onChartRelease(const MeteorShowerDetailsState& state);

// "Radiant alt 34°  ·  NE 47°" (or "Radiant alt below horizon  ·  …") for the
// radiant at `time` at the planning place.
std::string radiantLine(const common::AppLocalizations& messages, const MeteorShowerRecord& shower,
                        const base::DateTime& time, double latitude, double longitude);

// Makes `time` the app's planning time (with a planning context).
void applyMeteorPlanningTime(const base::DateTime& time);

// Loads the observed daily counts for the page's window: loadingObserved
// while they load, then the counts (empty on any failure) while the page is open.
void loadObservedActivity(const std::shared_ptr<MeteorShowerDetailsState>& state);

}  // namespace orvane::planning
