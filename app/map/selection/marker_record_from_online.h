#pragma once

#include <optional>
#include <string>

#include "common/markers/online_marker_details.h"
#include "user_data/markers/core/marker_record.h"

namespace orvane::map {

// A published marker as a record the user can keep or edit. `model` is the
// model text obtained for the marker, none when it has none or none could be
// obtained: a marker that names a model then keeps it on save
// (extra "parsePreserveModelOnSave"). The sid is the marker's object id; the
// record's extra map also remembers the id as "parseObjectId".
user_data::MarkerRecord markerRecordFromOnline(const common::OnlineMarkerDetails& online,
                                               const std::optional<std::string>& model);

// The record of the online marker last focused on the map, when it is the
// one with `objectId`; built from what the map holds of it (no tags,
// description or ratings).
std::optional<user_data::MarkerRecord> provisionalMarkerFromFocused(const std::string& objectId);

// Puts every field of `fetched` into `target`, its sid and texture name too.
void mergeFetchedMarker(user_data::MarkerRecord& target, const user_data::MarkerRecord& fetched);

}  // namespace orvane::map
