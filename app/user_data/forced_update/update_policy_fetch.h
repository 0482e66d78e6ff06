#pragma once

#include <qcoro/qcorotask.h>

#include <optional>
#include <string>

#include "user_data/forced_update/core/forced_update_policy.h"

namespace orvane::user_data {

// The newest "Update" row of the package and market with its policy fields
// (application id and REST key, no session; 10 s). The empty policy when
// the backend has no row for them; none when the request fails, answers
// another status than 200, or its body is not a results list whose first
// element reads as a policy (logged), so that the caller keeps the policy
// it stored.
QCoro::Task<std::optional<ForcedUpdatePolicy>> fetchUpdatePolicy(std::string packageName, std::string marketName);

}  // namespace orvane::user_data
