#pragma once

#include <qcoro/qcorotask.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "user_data/plans/core/plan_summary.h"
#include "user_data/store/core/user_data_item.h"

namespace orvane::user_data {

class UserDataStore;
class UserDataSyncService;

// Small operations on stored plan items shared by saving, exporting and the
// plan lists.

// The live plan item of the sid; none when there is none or it is deleted.
std::optional<UserDataItem> loadPlanRow(UserDataStore& store, std::string_view sid);

// shotParentSid of the item, empty for a plan that is no shot.
std::string planParentSid(const UserDataItem& item);

// The live shots of the plan as summaries, earliest plan time first.
std::vector<PlanSummary> listPlanShots(UserDataStore& store, std::string_view planSid);

// Stamps a plan (not a shot) with "modifiedAt" now and saves it again, so
// the plan lists show it as changed; a missing plan or a shot changes nothing.
QCoro::Task<> touchParentPlan(UserDataSyncService& service, std::string planSid);

}  // namespace orvane::user_data
