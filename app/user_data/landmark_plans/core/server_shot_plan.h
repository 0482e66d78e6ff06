#pragma once

#include <nlohmann/json.hpp>

#include "user_data/landmark_plans/core/server_plan.h"

namespace orvane::user_data {

// The focal length in mm at which the plan's subject fills about 80 % of a
// 24 mm frame height, as the next of 24, 50, 100, 200, 400, 600 (600 beyond);
// 100 without a subject height or distance.
int pickServerPlanFocalLength(const ServerPlan& plan);

// A user plan made of one landmark shot: a copy of `basePlan` whose map looks at
// the camera (zoom 14), whose tools hold the camera and subject points (in
// display coordinates and WGS-84), heights, view direction and focal length,
// and whose planning time is the shot's (as a device-local time). The base's
// other tool and time keys are kept; "sceneGroundElevation", "placeFraming"
// and "parentSid" are removed.
nlohmann::ordered_json serverShotPlanJson(const nlohmann::ordered_json& basePlan, const ServerPlanShotItem& item);

}  // namespace orvane::user_data
