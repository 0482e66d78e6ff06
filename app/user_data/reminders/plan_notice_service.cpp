/*
 * Provides the shared state around plan notices, a check for their id range and a formatter for
 * clock times. The status, the service and the hook are function-local statics handed out by
 * reference, so each caller works on the same object.
 */
#include "user_data/reminders/plan_notice_service.h"

#include <unicode/smpdtfmt.h>

#include "base/wall_clock.h"
#include "common/format/date_formatters.h"
#include "common/format/icu_date_text.h"
#include "common/settings/display_settings.h"
#include "common/settings/theme_platform.h"

namespace orvane::user_data {

platform::ValueNotifier<PlanNoticeStatus>& planNoticeStatus() {
  static platform::ValueNotifier<PlanNoticeStatus> status;
  return status;
}

bool isPlanNoticeId(std::int64_t id) { return id >= kFirstPlanNoticeId && id <= kLastPlanNoticeId; }

PlanNoticeService& PlanNoticeService::instance() {
  static PlanNoticeService service;
  return service;
}

PlanNoticeService::PlanNoticeService() : runs_(common::isHarmonyOs()) {}

// Starts as an empty function, and calling an empty std::function throws, so test it before the
// call.
std::function<QCoro::Task<>()>& planNoticeRescheduleNowHook() {
  static std::function<QCoro::Task<>()> hook;
  return hook;
}

std::string formatClockTimeCompact(const base::DateTime& time, const std::optional<std::string>& localeName) {
  // Converted first, so that every format shows local hours.
  const base::DateTime local = time.toLocal();
  const common::ClockFormat format = common::DisplaySettings::instance().clockFormat();
  // Military time ignores the locale: 9:05 becomes "0905".
  if (format == common::ClockFormat::military) {
    return common::twoDigits(local.hour()) + common::twoDigits(local.minute());
  }
  const std::string locale = localeName.value_or("en_US");
  const icu::UnicodeString pattern = format == common::ClockFormat::hour12
                                         ? icu::UnicodeString::fromUTF8(common::twelveHourPattern(locale))
                                         : common::skeletonPattern(common::icuLocale(locale), "Hm");
  return common::formatWallClock(common::icuLocale(locale), pattern, base::WallClock::of(local));
}

}  // namespace orvane::user_data
