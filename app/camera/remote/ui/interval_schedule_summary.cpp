/*
 * Builds the one-line text that sums up an interval schedule. The pieces are gathered in reading
 * order and joined at the end, so a schedule without a start time or a planned length leaves no
 * stray separator.
 */
#include "camera/remote/ui/interval_schedule_summary.h"

#include <optional>
#include <vector>

#include "common/format/date_formatters.h"
#include "common/format/value_formatters.h"
#include "common/format/view_format_context.h"
#include "common/l10n/message_lookup.h"
#include "l10n/generated/cards_messages.h"

namespace orvane::camera {

std::string intervalScheduleSummary(const CaptureSchedule& schedule, const base::DateTime& now,
                                    const QObject* context) {
  const auto catalogue = common::appLocalizationsOf(context);
  const l10n::cards::Messages texts(*catalogue);
  const std::string locale = catalogue->localeName();
  const auto clockTime = [context](const base::DateTime& time) {
    return common::formatTimeWithSeconds(common::formatContextOf(context), time);
  };
  // The formatter takes seconds as a double, so fractions survive the conversion: 1500 ms is
  // passed as 1.5.
  const auto hms = [&locale](const base::Duration& duration) {
    return common::formatDurationHms(locale, static_cast<double>(duration.inMilliseconds()) / 1000.0);
  };
  std::vector<std::string> parts;
  if (schedule.startTime) parts.push_back(texts.ridizuIntervalStartsAt(clockTime(*schedule.startTime)));
  const std::string cycle = hms(captureFrameInterval(schedule));
  parts.push_back(schedule.frameCount >= 1 ? texts.ridizuSharpcapSequencePlan(schedule.frameCount, cycle)
                                           : texts.ridizuSharpcapSequencePlanUnlimited(cycle));
  // Without a planned length, both the length and the end time are left out, since the end is
  // computed as the run's start plus that length.
  if (const std::optional<base::Duration> length = plannedRunDuration(schedule)) {
    parts.push_back(hms(*length));
    parts.push_back(texts.ridizuIntervalEndsAt(clockTime(captureStartTime(schedule, now).add(*length))));
  }
  std::string line;
  // The separator goes in front of a part only once the line has text, so it never leads or
  // trails.
  for (const std::string& part : parts) line += (line.empty() ? "" : " · ") + part;
  return line;
}

}  // namespace orvane::camera
