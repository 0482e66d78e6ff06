#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "base/duration.h"
#include "base/zoned_date_time.h"
#include "common/sky/core/sky_framing.h"
#include "home/sky_search/core/sky_object.h"
#include "home/sky_search/core/sky_sampler.h"
#include "home/sky_search/core/sky_search_result.h"
#include "home/sky_search/core/sky_search_target.h"
#include "home/sky_search/core/sky_selection.h"

namespace orvane::home {

// The lowest and highest declination (degrees) that a framing can show from a
// latitude, from a 9 × 9 grid over it (over the box around it for a
// circle), widened by half a degree each way; a celestial pole inside the
// framing extends the band to it.
struct DeclinationBand {
  double lowest = -90;
  double highest = 90;
  bool contains(double declination) const { return lowest <= declination && declination <= highest; }
};
DeclinationBand framingDeclinationBand(const common::SkyFraming& framing, double latitude);

// The running best of one night-sky object during one pass through the region.
struct SkyRegionBest {
  std::string name;
  base::ZonedDateTime firstTime;
  base::ZonedDateTime bestTime;
  double azimuth = 0;
  double altitude = 0;
  double separation = 0;  // degrees from the region's centre at bestTime
};

// What one search of a region covers.
struct SkyRegionQuery {
  SkySearchTarget target = SkySearchTarget::sun;
  common::SkyFraming framing;
  double latitude = 0;   // degrees
  double longitude = 0;  // degrees, east positive
  base::ZonedDateTime start{0, 0};
  base::Duration span = base::Duration::days(365);
  // Moon searches only: whether a step whose samples carry these phase angles
  // (degrees, 0 full, 180 new) may hold a window. Empty: every step may.
  std::function<bool(double phaseAngle)> phaseAllowed;
  // The sky target's objects. Stars and deep-sky objects outside the
  // framing's declination band are dropped when the search is made.
  SkySelection selection;
  // Stars and deep-sky objects are looked for over the whole span instead of
  // the first 24 hours only.
  bool fixedObjectsWholeSpan = false;
  // Told the fraction done (0…1) every 48 steps and at the end.
  std::function<void(double fraction)> progress;
};

// One search of a region, run in slices so that the caller can hand the
// event loop back between them. For the Sun and the Moon: every window in
// which the body is inside the framing, sampled every 30 minutes and refined
// to a quarter second, neighbouring windows merged; a step whose straight
// track misses the framing is walked where the body could still dip into
// it. For the sky: every object of the selection that passes through the
// framing in astronomical darkness, sampled every 2 minutes, at the moment
// of its closest approach to the centre; stars and deep-sky objects at most
// once, the rest once per pass; at most 80 results. Errors of the sampler
// propagate. Positions are sampled only where the sky's motion limit lets
// the answer change: the Sun near the darkness altitude, objects near the
// framing, the refinement near a window.
class SkyRegionSearch {
 public:
  static constexpr base::Duration kSunMoonStep = base::Duration::minutes(30);
  static constexpr base::Duration kSkyStep = base::Duration::minutes(2);
  static constexpr double kDarknessAltitude = -18;
  static constexpr std::size_t kMaxSkyResults = 80;
  static constexpr int kProgressEvery = 48;

  SkyRegionSearch(const SkySampler& sampler, SkyRegionQuery query);

  // Runs steps until the search ends or `budget` has passed (checked after
  // every step); true once it has ended.
  bool runFor(std::chrono::steady_clock::duration budget);
  // Runs to the end.
  void runToEnd() { while (!runFor(std::chrono::hours(1))) {} }
  bool finished() const { return finished_; }
  // The results once finished: in time order, or, for a sky search that
  // reached 80 results, in the order they were reported.
  const std::vector<SkySearchResult>& results() const { return results_; }

 private:
  bool sunMoonStep();
  bool skyStep();
  void finishSunMoon();
  void finishSky();
  // Adds a night-sky result; true when the 80th ends the search.
  bool report(const SkyRegionBest& entry, bool oneShot);
  void tellProgress(double fraction) const;

  const SkySampler& sampler_;
  SkyRegionQuery query_;
  base::ZonedDateTime end_;
  std::int64_t totalSteps_ = 1;
  std::int64_t stepsDone_ = 0;
  bool finished_ = false;
  std::vector<SkySearchResult> results_;

  // Sun and Moon.
  std::optional<TimedSkySample> previous_;

  // Sky.
  base::ZonedDateTime time_;
  base::ZonedDateTime oneShotHorizon_;
  bool oneShotOver_ = false;
  std::vector<SkyObject> objects_;  // the selection's objects, in the order of sampling
  // Per object: the first instant (microseconds since the epoch) at which it
  // may be inside the framing; it is not sampled before.
  std::vector<std::int64_t> nextLook_;
  // Whether the Sun is below the darkness altitude, known for sure until the
  // instant darkSureUntil_ (microseconds since the epoch).
  bool dark_ = false;
  std::int64_t darkSureUntil_ = std::numeric_limits<std::int64_t>::min();
  std::vector<SkyRegionBest> recurring_;
  std::vector<SkyRegionBest> oneShot_;
  std::vector<std::string> reported_;
};

}  // namespace orvane::home
