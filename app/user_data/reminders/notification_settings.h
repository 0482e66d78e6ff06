#pragma once

#include <qcoro/qcorotask.h>

#include <map>
#include <optional>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "common/state/coalesced_notifier.h"
#include "user_data/reminders/core/notification_kind.h"

namespace orvane::user_data {

// The store refused the settings.
class NotificationSettingsError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The user's notification preferences, one JSON object under
// "viviz_notification_settings_v1": kinds on or off, the upcoming-plan lead,
// the summary times and the next-week day. Loaded once (again after a failed
// load); changed only by writes, each on a copy swapped in after the store
// took it. Notifies after each load and write. UI loop.
class NotificationSettings : public common::CoalescedNotifier {
 public:
  static constexpr const char* kPreferenceKey = "viviz_notification_settings_v1";
  static constexpr const char* kModelReviewDefaultKey = "_feedback_push_opt_in";

  static NotificationSettings& instance();

  // Reads the stored object once: boolean and integer entries are kept,
  // others dropped; text that is no object leaves the values as they are.
  QCoro::Task<> ensureNotificationSettingsLoaded();
  bool loaded() const { return loaded_; }

  bool isNotificationKindEnabled(NotificationKind kind) const;
  // The stored flag of the kind, none when none (or no flag) is stored.
  std::optional<bool> storedNotificationFlag(NotificationKind kind) const;
  // 5, 10, 15, 30, 60 or 120 (else 30).
  int planNoticeLeadMinutes() const;
  // Minute of the day 0..1439 of a summary kind (else 1200).
  int planSummaryTime(NotificationKind kind) const;
  // 1 Monday .. 7 Sunday (else 7).
  int nextWeekSummaryDay() const;

  // Stores the value under the key; throws NotificationSettingsError when the
  // store refuses ("Notification preferences could not be saved.").
  QCoro::Task<> writeNotificationSetting(std::string key, nlohmann::json value);
  QCoro::Task<> setNotificationKindEnabled(NotificationKind kind, bool on);
  // Throw std::invalid_argument for a value outside the allowed set.
  QCoro::Task<> setPlanNoticeLeadMinutes(int minutes);
  QCoro::Task<> setPlanSummaryTime(NotificationKind kind, int minuteOfDay);
  QCoro::Task<> setNextWeekSummaryDay(int day);

  void resetForTesting();

 private:
  NotificationSettings() = default;
  std::map<std::string, nlohmann::json> values_;
  bool loaded_ = false;
  bool modelReviewDefault_ = false;
};

// The kinds that are plan notices.
bool isPlanNoticeKind(NotificationKind kind);

}  // namespace orvane::user_data
