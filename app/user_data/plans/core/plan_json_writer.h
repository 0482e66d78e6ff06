#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "user_data/plans/core/plan_record.h"

namespace orvane::user_data {

// The plan JSON: "title", "parentSid" (shots only), "tags", "priority" and the
// objects "map", "tools" and "ephemeris", in this order. Rounded values and
// every other number are written as reals (35.0), integers without a
// fraction; keys without "W" hold display (GCJ-02 in mainland China)
// coordinates, keys ending in "W" WGS-84. Missing state leaves keys out; the
// writer never fails. "modifiedAt" is added by the storing operations.
nlohmann::ordered_json buildPlanJson(const PlanRecord& record, const PlanLiveState& state, std::string_view title,
                                     std::optional<std::string_view> parentSid = std::nullopt);

// round(value x 10^digits) / 10^digits, halves away from zero.
double roundTo(double value, int digits);

}  // namespace orvane::user_data
