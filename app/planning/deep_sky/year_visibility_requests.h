#pragma once

#include <optional>
#include <string>
#include <vector>

#include <qcoro/qcorotask.h>

#include "planning/deep_sky/core/night_target_year_tables.h"
#include "planning/deep_sky/core/sky_target_ref.h"
#include "planning/deep_sky/core/year_visibility_cache.h"

namespace orvane::planning {

// The year of the night (local noon to noon, in the selected display time
// zone) that holds the planning time (now before start-up has made the
// planning context): before noon on 1 January it is the year before.
int currentYear();

// The request key of a target's year at the planning place (0, 0 before
// start-up) under its rules and the display zone's revision.
std::string yearVisibilityKey(const SkyTargetRef& target, int year);

// The stored result of a key, or null; reading keeps the cache's order.
YearVisibilityPtr cachedYearVisibility(const std::string& key);

// A target's year: the stored result of its key, the computation already
// running for it, or a new computation at the planning place whose result is
// stored (the 12 newest results are kept). A failure reaches the caller and
// is not stored.
QCoro::Task<YearVisibilityPtr> computeNightTargetYear(SkyTargetRef target, int year);

// The input of a target's year at a place: the night boundaries at 12:00 in
// the display zone of 1 January up to and including 1 January of the next
// year, the target's direction or body, the limits that follow from whether
// it has a body, and `horizonProfile` as given.
NightTargetYearInput buildNightTargetYearInput(const SkyTargetRef& target, std::vector<double> horizonProfile, int year,
                                               double latitude, double longitude);

// The year's tables of `input`, computed in a short-lived background worker.
QCoro::Task<YearVisibilityPtr> computeNightTargetYearInWorker(NightTargetYearInput input);

// One year's computation for a place: its night starts at 12:00 in the display
// zone, its rules and, for targets that are not solar-system bodies, the
// horizon profile (left out when the lookup fails); the work runs in a
// background worker.
QCoro::Task<YearVisibilityPtr> computeYearVisibility(SkyTargetRef target, int year, double latitude,
                                                     double longitude);

// Empties the result cache (the process keeps it otherwise).
void clearYearVisibilityCacheForTesting();

}  // namespace orvane::planning
