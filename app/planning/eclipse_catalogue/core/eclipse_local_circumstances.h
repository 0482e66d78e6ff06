#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>

#include "astronomy/engine/astro_time.h"
#include "astronomy/engine/eclipse_elements.h"
#include "astronomy/engine/eclipse_shadow.h"
#include "astronomy/engine/observer.h"
#include "base/zoned_date_time.h"
#include "planning/eclipse_overlay/core/eclipse_file_names.h"

namespace orvane::planning {

using astro::EclipseContact;
using astro::LocalSolarEclipseSummary;

// Moon's mean radius and diameter, km: the lunar magnitudes are measured in them.
inline constexpr double kMoonRadiusKm = 1737.4;
inline constexpr double kMoonDiameterKm = 3474.8;
// A local solar eclipse this far from the catalogue peak is another eclipse.
inline constexpr std::int64_t kSameSolarEclipseMs = 18 * 3600000LL;

// Half the lengths of a lunar eclipse's penumbral, partial and total phases,
// minutes (0 for a phase that does not occur).
struct LunarSemiDurations {
  double penumbral = 0.0;
  double partial = 0.0;
  double total = 0.0;
};

// A lunar eclipse seen from one place. The partial contacts exist for the
// kinds Partial and Total, the total contacts for Total only; altitudes are
// the Moon's refracted topocentric ones.
struct LunarLocalCircumstances {
  double obscuration = 0.0;
  double umbralMagnitude = 0.0;
  double penumbralMagnitude = 0.0;
  EclipseContact penumbralBegin;
  std::optional<EclipseContact> partialBegin;
  std::optional<EclipseContact> totalBegin;
  EclipseContact greatest;
  std::optional<EclipseContact> totalEnd;
  std::optional<EclipseContact> partialEnd;
  EclipseContact penumbralEnd;
  bool visibleHere = false;
};

// The figures of one catalogue row: magnitude is the local magnitude (solar)
// or the umbral magnitude (lunar); centralDepth is solar only, the penumbral
// magnitude lunar only.
struct EclipseRowSummary {
  std::optional<double> centralDepth;
  double magnitude = 0.0;
  double obscuration = 0.0;
  std::optional<double> penumbralMagnitude;
  bool visibleHere = false;

  friend bool operator==(const EclipseRowSummary&, const EclipseRowSummary&) = default;
};

// The circumstances of the opened eclipse: one of the two for its family, or
// neither with the engine's reason when the computation failed.
struct SelectedEclipseCircumstances {
  bool failed = false;
  std::string failure;
  std::optional<LocalSolarEclipseSummary> solar;
  std::optional<LunarLocalCircumstances> lunar;
};

// The semi-durations of the lunar eclipse peaking at `peak`, searched again
// from 12 hours before it. Throws AstroEngineError when the search fails.
LunarSemiDurations lunarSemiDurations(const base::ZonedDateTime& peak);

// The contacts follow the kind, not the durations: a Partial eclipse has no
// total contacts even with a non-zero total semi-duration. Visibility is
// judged over the partial phase, or the penumbral one for a Penumbral eclipse.
LunarLocalCircumstances lunarLocalCircumstances(const base::ZonedDateTime& peak, astro::EclipseKind kind,
                                                const astro::Observer& observer, double obscuration,
                                                const LunarSemiDurations& semiDurations);

// The solar eclipse peaking at `peak` from the observer: from the stored
// elements when they cover it and the observer sees it, else from the local
// search started 48 hours before the peak. A local eclipse 18 hours or more
// away means the eclipse is not seen here: obscuration and magnitude 0,
// samples at the peak and 1.5 hours either side, not visible. Throws
// AstroEngineError when the search fails.
LocalSolarEclipseSummary localSolarEclipseSummary(const base::ZonedDateTime& peak, const astro::Observer& observer);

// The observer of the eclipse features: the planning place at height 0.
astro::Observer eclipseObserverAt(double latitude, double longitude);

// Greatest eclipse at the observer; the catalogue peak when there is no
// observer yet (no planning context) or the engine fails.
base::ZonedDateTime eclipseLocalPeakTime(const planning::EclipseEntry& entry, const std::optional<astro::Observer>& observer);

// The row figures of an entry for the observer; all zero and not visible
// when the engine fails.
EclipseRowSummary computeEclipseRowSummary(const planning::EclipseEntry& entry, const astro::Observer& observer);

// The opened entry's circumstances for the observer.
SelectedEclipseCircumstances computeSelectedCircumstances(const planning::EclipseEntry& entry,
                                                          const astro::Observer& observer);

// Row summaries for one observer kept by peak, so a row scrolled back into view
// (or a failed one) is not computed again. The page empties it when the
// planning place changes. UI loop.
class EclipseRowSummaryCache {
 public:
  const EclipseRowSummary& eclipseRowSummary(const planning::EclipseEntry& entry, const astro::Observer& observer);
  void clear() { summaries_.clear(); }
  std::size_t size() const { return summaries_.size(); }

 private:
  std::unordered_map<std::int64_t, EclipseRowSummary> summaries_;
};

}  // namespace orvane::planning
