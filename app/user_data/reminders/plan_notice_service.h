#pragma once

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>
#include <string>

#include "base/date_time.h"
#include "platform/core/value_notifier.h"

namespace orvane::user_data {

// The plan notice scheduler's state as the notification settings page shows it.
struct PlanNoticeStatus {
  int scheduled = 0;
  int leftOver = 0;
  bool updating = false;
  bool failed = false;
  bool blocked = false;
  bool preciseTimingAllowed = true;
  friend bool operator==(const PlanNoticeStatus&, const PlanNoticeStatus&) = default;
};

// The application-wide value of the scheduler's state.
platform::ValueNotifier<PlanNoticeStatus>& planNoticeStatus();

// The notification ids reserved for plan notices; ids outside belong to the
// reminders.
inline constexpr std::int64_t kFirstPlanNoticeId = 1700000000;
inline constexpr std::int64_t kLastPlanNoticeId = 1799999999;
bool isPlanNoticeId(std::int64_t id);

// The service that keeps plan notices in step with the saved plans. It runs
// only on HarmonyOS, whose reminder service takes the notices; on this
// desktop it is created and stays idle: a reschedule request returns at once,
// nothing is listened to, no timer runs and its journal
// ("viviz_plan_notice_jobs_v1") is never read or written.
class PlanNoticeService {
 public:
  static PlanNoticeService& instance();

  // Whether the service runs on this system (its name is "ohos").
  bool runs() const { return runs_; }
  bool started() const { return false; }
  // Asks for a pass; idle here.
  void requestPlanNoticeReschedule() {}

 private:
  PlanNoticeService();
  bool runs_ = false;
};

// The reschedule-now hook that a running service installs and the
// notification settings page waits for after each change; empty here.
std::function<QCoro::Task<>()>& planNoticeRescheduleNowHook();

// The time of day in the clock format: military "0930", the 12-hour
// pattern of the locale (else of the default locale), else "Hm".
std::string formatClockTimeCompact(const base::DateTime& time, const std::optional<std::string>& localeName);

}  // namespace orvane::user_data
