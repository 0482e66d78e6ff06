#pragma once

#include <vector>

#include <nlohmann/json.hpp>

#include "astronomy/engine/milky_way_rows.h"
#include "base/zone_rules.h"
#include "planning/milky_way/core/milky_way_seeker_query.h"

namespace orvane::planning {

// Every local calendar date from the start's date through the end's date,
// each once, at the moment the local sidereal time reaches the target; the
// days whose Sun is at or above the limit then are left out. Empty above 85
// degrees of latitude. localZone is the device's zone.
std::vector<astro::MilkyWayCompositionRow> computeSeekerRows(const MilkyWaySeekerQuery& query,
                                                             const base::IanaZone& localZone);

// The background search: the query map in, one row map per kept day out.
// Throws SeekerMapError for a query map it cannot read.
nlohmann::ordered_json runMilkyWaySeekerSearch(const nlohmann::json& queryMap, const base::IanaZone& localZone);

}  // namespace orvane::planning
