#pragma once

#include <nlohmann/json.hpp>
#include <optional>

#include "user_data/store/user_data_store.h"

namespace orvane::user_data {

// Older editions saved some records inside mainland China with display
// coordinates ("lat", "lng") equal to their WGS-84 ones ("latW", "lngW"),
// so such markers showed beside their place on Chinese base maps.

// A copy of `record` whose "lat"/"lng" are the GCJ-02 form of its "latW"/"lngW"
// (rounded to 6 decimals), when the WGS-84 point lies in mainland China and
// the display pair equals it at six decimals; none when nothing is to repair.
// Each coordinate is a number or a text holding one; a display coordinate
// that is missing is taken from the fall-back (degrees), when given.
std::optional<nlohmann::json> repairRecordDisplayCoordinates(const nlohmann::json& record,
                                                             std::optional<double> fallbackLatitude,
                                                             std::optional<double> fallbackLongitude);

// Repairs the stored markers: reads up to 100000 live markers, repairs each
// whose JSON document is an object (the row's lat/lng columns standing in for
// missing display coordinates), saves every changed one as a local change at
// the current time and announces it to the marker-change notifiers. Answers
// the number of repaired markers. Must run on the UI loop.
int repairMarkerDisplayCoordinates(UserDataStore& store);

}  // namespace orvane::user_data
