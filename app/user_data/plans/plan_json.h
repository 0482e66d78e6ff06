#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "user_data/plans/core/plan_json_writer.h"
#include "user_data/plans/core/plan_record.h"

namespace orvane::user_data {

// The plan JSON of the live planning state: every writer of a plan (the
// working session, the active plan, shots, the shared plan document) makes
// it here.

// The live state as the plan writer reads it: the home map camera state, the
// camera pin's ground, the selected camera body, the remembered plan
// orientation, the shared exposure and what planMapStatePort and
// planLiveStatePort give.
PlanLiveState readPlanLiveState();

// A record of now's planning: the current planning time, the planning place
// (0, 0 without one), following now exactly when no planning time is pinned.
PlanRecord newPlanRecord(std::string title, std::optional<std::string> tags = std::nullopt, int priority = 0);

// The plan JSON of the record over the live state, under `title`, as a shot
// of `parentSid` when one is given.
nlohmann::ordered_json buildPlanJson(const PlanRecord& record, std::string_view title,
                                     std::optional<std::string_view> parentSid = std::nullopt);

// buildPlanJson of the record under its own title, as JSON text indented by two spaces.
std::string planJsonText(const PlanRecord& record);

}  // namespace orvane::user_data
