#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/geo/geo_point.h"
#include "user_data/mobile_import/core/mobile_record.h"

namespace orvane::user_data {

// A position as the mobile edition's map shows it (GCJ-02 in mainland China)
// and in WGS-84.
struct MobilePointPair {
  common::GeoPoint display;
  common::GeoPoint wgs;
};

// A marker record as this application's marker document (keys in the
// documents' order; "pictures" is added by the import once they are copied).
struct MobileMarkerConversion {
  std::optional<std::string> sid;
  common::GeoPoint wgs;
  nlohmann::ordered_json document;
  std::vector<std::string> pictures;
};

// A plan record as a plan document with its "map", "tools" and "ephemeris"
// sections. A plan without a parent is a folder here.
struct MobilePlanConversion {
  std::optional<std::string> sid;
  std::optional<std::string> parentSid;
  nlohmann::ordered_json document;
};

// The two double reads as a point; none when either is absent, both are
// exactly 0, |lat| > 90 or |lng| > 180.
std::optional<common::GeoPoint> readMobilePoint(const MobileRecord& record, std::string_view latitude,
                                                std::string_view longitude);
// The display and WGS-84 points; a missing one is derived from the other.
std::optional<MobilePointPair> readMobilePointPair(const MobileRecord& record, std::string_view displayLatitude,
                                                   std::string_view wgsLatitude, std::string_view displayLongitude,
                                                   std::string_view wgsLongitude);

// None when the record has no usable position. A read past the end of the
// record throws std::out_of_range.
std::optional<MobileMarkerConversion> convertMobileMarker(const MobileRecord& record);
// None when the record has no usable centre.
std::optional<MobilePlanConversion> convertMobilePlan(const MobileRecord& record);

}  // namespace orvane::user_data
