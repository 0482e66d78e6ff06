#pragma once

#include <qcoro/qcorotask.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "user_data/plans/core/plan_summary.h"

class QWidget;

namespace orvane::user_data {

class UserDataStore;
class UserDataSyncService;

// Deletes the plans stored under the sync id from the user data.
QCoro::Task<> deletePlansBySid(UserDataSyncService& service, std::string sid);

// The number of live plans grouped under the plan `sid`, as the delete
// question counts them.
std::int64_t planGroupCount(UserDataStore& store, std::string_view sid);

// Opens the reminder editor for the plan: its point when the plan has both
// coordinates, its sid, its plan time and its title. Without a reminder
// editor it logs that and does nothing.
QCoro::Task<> remindPlan(QWidget* context, PlanSummary plan);

}  // namespace orvane::user_data
