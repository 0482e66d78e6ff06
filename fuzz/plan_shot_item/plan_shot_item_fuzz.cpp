// Fuzzes the reading of a stored (and synced) plan item as a shot on the
// home map (planShotRowFromItem): any document gives a row or none, never an
// exception; a row has a finite camera point and a priority of 0 to 3.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "support/finding.h"
#include "user_data/plans/plan_shot_entries.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace orvane::user_data;
  using orvane::fuzz::finding;

  UserDataItem item;
  item.sid = "s";
  item.parentSid = "p";
  item.data.assign(reinterpret_cast<const char*>(data), size);
  const std::optional<PlanShotRow> row = planShotRowFromItem(item);
  if (!row) return 0;
  if (!std::isfinite(row->cameraPoint.latitude) || !std::isfinite(row->cameraPoint.longitude)) {
    finding("a shot without a finite camera point");
  }
  if (row->priority < 0 || row->priority > 3) finding("a priority outside 0 to 3");
  return 0;
}
