/*
 * Reads the fixed activity table either by position, which needs its rows in the order of the
 * enumerators, or by a case-sensitive search for the stored member name.
 */
#include "user_data/tracks/recording/record_activity.h"

namespace orvane::user_data {

const RecordActivityRules& recordActivityRules(RecordActivity activity) {
  return kRecordActivities[static_cast<std::size_t>(activity)];
}

std::optional<RecordActivity> recordActivityNamed(std::string_view name) {
  for (const auto& rules : kRecordActivities) {
    if (rules.memberName == name) return rules.activity;
  }
  return std::nullopt;
}

bool isMeasureActivity(RecordActivity activity) {
  return !recordActivityRules(activity).savedKind.has_value();
}

}  // namespace orvane::user_data
