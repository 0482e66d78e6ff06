#pragma once

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "base/duration.h"
#include "base/zoned_date_time.h"
#include "common/context/sky_body_positions.h"
#include "common/sky/core/sky_framing.h"
#include "home/sky_search/core/sky_search_result.h"
#include "home/sky_search/core/sky_search_target.h"
#include "home/sky_search/core/sky_selection.h"

namespace orvane::home {

// The night-sky kinds a search looks for unless told otherwise.
inline const std::set<SkySearchSkyKind> kDefaultSkySearchKinds{SkySearchSkyKind::planets, SkySearchSkyKind::milkyWay,
                                                               SkySearchSkyKind::stars, SkySearchSkyKind::deepSky};

// One search of a region of the sky over a span of time, seen from a place.
struct SkyRegionSearchRequest {
  std::string locale = "en";  // of the display names
  SkySearchTarget target = SkySearchTarget::sun;
  common::SkyFraming framing{};
  double latitude = 0;   // degrees
  double longitude = 0;  // degrees, east positive
  base::ZonedDateTime start{0, 0};
  base::Duration span = base::Duration::days(365);
  // Moon searches: the phases a window may have (none: any).
  std::optional<std::set<common::MoonPhase>> moonPhases{};
  std::set<SkySearchSkyKind> kinds = kDefaultSkySearchKinds;
  bool fixedObjectsWholeSpan = false;
  // Told the fraction done, 0…1.
  std::function<void(double fraction)> progress{};
};

// The windows in which the request's target stands inside its framing (see
// SkyRegionSearch), computed on the event loop in slices of about 8 ms with
// the loop handed back between them. The sky target waits for the packaged
// star list and loads the deep-sky catalogue when asked for (a failed or
// missing load counts as none). Comets are not looked for: no orbital
// elements are held for them. Fails with the astronomy engine's errors.
QCoro::Task<std::vector<SkySearchResult>> searchSkyRegion(SkyRegionSearchRequest request);

// The sky search's star candidates (planning::skySearchStarCandidates) with
// their right ascensions in degrees.
std::vector<NamedStar> brightNamedStars();

// The sky search's deep-sky candidates (planning::skySearchDeepSkyCandidates)
// of the packaged catalogue, J2000 positions in degrees, each named by its
// designation (and " - " and its common name); fails when the catalogue
// cannot be read.
QCoro::Task<std::vector<NamedStar>> searchableDeepSkyObjects();

}  // namespace orvane::home
