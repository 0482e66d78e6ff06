#pragma once

#include <qcoro/qcorotask.h>

#include <nlohmann/json.hpp>
#include <optional>

namespace orvane::user_data {

class UserDataSyncService;

// Older editions saved some records inside mainland China with display
// coordinates ("lat", "lng") equal to their WGS-84 ones ("latW", "lngW"),
// so such markers showed beside their place on Chinese base maps.

// A copy of `record` whose "lat"/"lng" are the GCJ-02 form of its "latW"/"lngW"
// (rounded to 6 decimals), when those are not both 0, the WGS-84 point lies in
// mainland China and the display pair equals it at six decimals; none when
// nothing is to re-align. Each coordinate is a number or a text holding one; a
// display coordinate that is missing is taken from the item's column
// (degrees), when given.
std::optional<nlohmann::json> realignedMarkerJson(const nlohmann::json& record, std::optional<double> latitudeColumn,
                                                  std::optional<double> longitudeColumn);

// Re-aligns the stored markers: lists up to 100000 live markers of the
// service's store, newest change first, re-aligns each whose data is a JSON
// object, saves every changed one through the service (a local change at the
// current time, synced later) and announces it to the marker-change
// notifiers. Answers the number of markers rewritten; never adds or deletes
// one. Must run on the UI loop.
QCoro::Task<int> realignChinaMarkers(UserDataSyncService& service);

}  // namespace orvane::user_data
