#pragma once

#include <qcoro/qcorotask.h>

#include <vector>

#include "base/date_time.h"
#include "common/backend/backend_json.h"
#include "user_data/landmark_plans/core/server_plan.h"
#include "user_data/lists/core/plan_search_box.h"

namespace orvane::user_data {

// The keys a landmark plan query asks the backend for.
inline constexpr const char* kServerPlanQueryKeys =
    "name,source,camera,subjectLat,subjectLng,azimuth,elevation,distance,subjectHeight,shots,firstTime,lastTime,"
    "cameraElevation,cameraHeight,shotCount,bestQuality,bodies,popularity,landmarkPopularity,iconID,cameraName,"
    "modelId,modelVersion,modelMd5,sightline,visibility,landmark,notes";

// The "where" condition of the query: plans whose camera lies in the box,
// that are active, not deleted, not blocked, and have a shot at or after
// `since`.
common::BackendJson serverPlanQueryWhere(const base::DateTime& since, const PlanSearchBox& box);

// The landmark plans in `box` with a shot at or after `since`, in the
// backend's order (by first shot time, at most 1,000). Never fails: no
// backend, no network, a time-out (20 s), a status other than 200 or an
// unusable reply all give an empty list; the reason is logged.
QCoro::Task<std::vector<ServerPlan>> fetchServerPlans(base::DateTime since, PlanSearchBox box);

}  // namespace orvane::user_data
