/*
 * Turns an activity's row of rules into text for the chooser, with figures formatted by the common
 * formatters.
 */
#include "user_data/tracks/recording/record_activity_text.h"

#include "common/format/length_formatters.h"
#include "common/format/value_formatters.h"

namespace orvane::user_data {

std::string recordActivityLabel(const common::AppLocalizations& messages, RecordActivity activity) {
  return messages.message(recordActivityRules(activity).labelKey);
}

std::string recordActivityHint(const common::AppLocalizations& messages, RecordActivity activity) {
  const auto& rules = recordActivityRules(activity);
  // Both measure activities carry a hint key, so only track activities reach the pace line, and
  // each of their rows has a typical speed.
  if (rules.hintKey) return messages.message(*rules.hintKey);
  const std::string pace =
      messages.formatMessage("trk_pace_about", {{"speed", common::formatSpeed(rules.typicalSpeedKmh.value_or(0))}});
  return messages.formatMessage(
      "trk_hint_pace", {{"pace", pace}, {"meters", common::formatDistanceMeters(rules.shortestDistanceMeters)}});
}

}  // namespace orvane::user_data
