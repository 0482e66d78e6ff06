#include "user_data/items/open_plan_snapshots.h"

namespace orvane::user_data {

OpenPlanSnapshots& openPlanSnapshotTable() {
  static OpenPlanSnapshots table;
  return table;
}

void rememberOpenPlanSnapshot(const std::string& planSid, const std::string& title, const nlohmann::json& plan,
                              bool overwrite) {
  auto& table = openPlanSnapshotTable();
  if (!overwrite && table.openPlanSnapshots.contains(planSid)) return;
  // Invalid UTF-8 in a stored document must not stop the snapshot.
  table.openPlanSnapshots[planSid] = plan.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  table.openPlanTitles[planSid] = title;
}

}  // namespace orvane::user_data
