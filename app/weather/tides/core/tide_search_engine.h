#pragma once

#include <optional>
#include <utility>
#include <vector>

#include "base/date_time.h"
#include "weather/tides/core/tide_data.h"
#include "weather/tides/core/tide_search_types.h"

namespace orvane::weather {

// The tide search: the moments at which a tide condition meets a sky moment
// at the place of the tide data. Heights in metres, angles in degrees,
// instants in UTC.

inline constexpr std::size_t kMaxTideSearchHits = 100;

// A tide moment the criteria ask for, before the sky test.
struct TideCandidate {
  double height = 0;
  TideHitKind kind = TideHitKind::unknown;
  base::DateTime time{};
};

// What one search looks at. `series` and `extremes` are in ascending time;
// `lowMax` is the threshold in the low mode, `highMin` in the high mode.
struct TideSearchInput {
  std::vector<TidePoint> series{};
  TideDir dir = TideDir::any;
  SkyEvent event = SkyEvent::any;
  std::vector<TideExtreme> extremes{};
  base::DateTime start{};
  std::optional<double> lowMax{};
  double latitude = 0;  // of the tide data (station or coastal point)
  double longitude = 0;
  double targetHeight = 0;
  std::optional<double> highMin{};
  TideTargetMode mode = TideTargetMode::any;
  std::optional<base::DateTime> end{};
};

// At most kMaxTideSearchHits hits in time order, each with its Sun and Moon
// altitudes at the data place. Runs on the caller's thread; a long Moon
// sampling costs at most about 700 Moon positions.
std::vector<TideSearchHit> searchTideTimes(const TideSearchInput& input);

// The tide moments of a mode: custom, the crossings of the target height
// (filtered by direction); high or low, the extremes of that kind; any, none.
std::vector<TideCandidate> tideCandidates(const std::vector<TidePoint>& series, const std::vector<TideExtreme>& extremes,
                                          TideTargetMode mode, TideDir dir, double targetHeight);

// Each UTC day's sun anchors of an event from the UTC date of `from` through
// that of `to`: sunrise and sunset (golden), 25 minutes before sunrise and
// after sunset (blue), their midpoint (day), 5 hours after sunset (night),
// sunrise or sunset alone; none for other events. Latitude clamped to
// -89.8..89.8; a sunrise or sunset before 00:00 UTC of its date gives none.
std::vector<base::DateTime> sunEventAnchors(SkyEvent event, const base::DateTime& from, const base::DateTime& to,
                                            double latitude, double longitude);

// The middles of the runs of series moments (sampled every ceil(n / 700)
// points) at which the Moon meets a Moon event; runs split at gaps of more
// than 3 hours.
std::vector<base::DateTime> moonEventAnchors(SkyEvent event, const std::vector<TidePoint>& series, double latitude,
                                             double longitude);

// The series' height at `time`: linear between samples, the first or last
// height outside them; none for an empty series.
std::optional<double> tideHeightAt(const std::vector<TidePoint>& series, const base::DateTime& time);

// (Moon altitude, Sun altitude) at an instant (whole seconds) and a place.
std::pair<double, double> sunMoonAltitudes(const base::DateTime& time, double latitude, double longitude);

// Whether a tide moment passes an event's sky test: Sun and Moon altitudes
// and their change over the next 15 minutes (used only by the rise and set
// events).
bool skyEventMomentPasses(SkyEvent event, double sunAltitude, double moonAltitude, double sunChange,
                          double moonChange);

// The hits with their missing (NaN) altitudes computed; order kept.
std::vector<TideSearchHit> fillHitAltitudes(std::vector<TideSearchHit> hits, double latitude, double longitude);

// The device-local midnight of the instant's local date.
base::DateTime startOfLocalDay(const base::DateTime& instant);
// The local midnight of the local date `days` × 24 hours after the instant.
base::DateTime localDayStartAfter(const base::DateTime& instant, int days);

}  // namespace orvane::weather
