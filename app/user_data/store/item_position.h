#pragma once

#include <nlohmann/json.hpp>
#include <optional>

#include "common/geo/geo_point.h"
#include "user_data/store/core/user_data_item.h"

namespace orvane::user_data {

// The WGS-84 position of a stored item whose data is `data` (its document as
// a JSON object): the data's "latW"/"lngW" when they give a point, else the
// item's lat and lng columns (each taken from the data's "lat"/"lng" when the
// column is empty) converted from GCJ-02, the datum items in mainland China
// are displayed in. A pair gives a point only when both read as finite
// numbers and are not both 0. None without a position.
std::optional<common::GeoPoint> readItemPosition(const UserDataItem& item, const nlohmann::json& data);

}  // namespace orvane::user_data
