#pragma once

#include <array>
#include <optional>

#include "user_data/lists/core/plan_search_box.h"

namespace orvane::user_data {

// The distance choice of every list page. A value of 1 or more is a radius in
// kilometres (miles with US customary units); visible is the map's box and
// all no limit.
enum class DistanceFilter { visible, one, five, ten, twentyFive, fifty, seventyFive, hundred, oneFifty, twoHundred,
                            fourHundred, all };

inline constexpr std::array<DistanceFilter, 12> kDistanceFilters = {
    DistanceFilter::visible,     DistanceFilter::one,       DistanceFilter::five,      DistanceFilter::ten,
    DistanceFilter::twentyFive,  DistanceFilter::fifty,     DistanceFilter::seventyFive, DistanceFilter::hundred,
    DistanceFilter::oneFifty,    DistanceFilter::twoHundred, DistanceFilter::fourHundred, DistanceFilter::all};

// The integer value of a choice: visible -1, all 0, else the radius.
int distanceFilterValue(DistanceFilter choice);

// The radius of a choice in metres: its value in km, or in miles when
// `imperial`. Meant for values of 1 or more.
double distanceChoiceMetres(DistanceFilter choice, bool imperial);

// Haversine distance in metres on a sphere 12,742,000 m across (degrees in).
double greatCircleMetres(double latitude1, double longitude1, double latitude2, double longitude2);

// The Web Mercator y of a latitude (clamped to +-85.05112878 degrees), 0 at
// the north edge to 1 at the south edge.
double mercatorY(double latitude);

// The area a map of `width` x `height` logical pixels shows around `latitude`,
// `longitude` at `zoom` (256-pixel tiles); longitudes are not wrapped. None
// for a page without area.
std::optional<PlanSearchBox> mapBoxAround(double latitude, double longitude, double zoom, double width,
                                          double height);

// The smallest box holding both; a NaN on either side gives NaN.
PlanSearchBox unionBox(const PlanSearchBox& a, const PlanSearchBox& b);

}  // namespace orvane::user_data
