/*
 * Compares two lists of shot rows in order, so the same rows in another sequence count as
 * different; of the item only the sid is looked at.
 */
#include "user_data/plans/core/plan_shot_row.h"

namespace orvane::user_data {

bool samePlanShotRows(const std::vector<PlanShotRow>& a, const std::vector<PlanShotRow>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const PlanShotRow& x = a[i];
    const PlanShotRow& y = b[i];
    if (x.sid() != y.sid() || x.timeMs != y.timeMs || x.title != y.title || x.priority != y.priority) return false;
    if (!x.cameraPoint.equals(y.cameraPoint)) return false;
    // Must precede the next line, which dereferences both scene points.
    if (x.scenePoint.has_value() != y.scenePoint.has_value()) return false;
    if (x.scenePoint && !x.scenePoint->equals(*y.scenePoint)) return false;
  }
  return true;
}

}  // namespace orvane::user_data
