#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace orvane::user_data {

// One local notification scheduled for a reminder.
struct ScheduledReminderNotification {
  std::int64_t dateTimeMs = 0;  // fire time, ms since the epoch
  std::int64_t id = 0;          // the notification id
  friend bool operator==(const ScheduledReminderNotification&, const ScheduledReminderNotification&) = default;
};

// A reminder at a local date and time of day, optionally tied to a saved
// plan, with the lead offsets before that time at which it notifies.
struct TimeReminder {
  std::optional<std::string> planId{};
  std::string title{};
  bool enabled = false;
  std::vector<std::int64_t> leadOffsets{};  // seconds before the reminder's time
  std::optional<std::int64_t> year{};
  std::optional<std::int64_t> month{};
  std::optional<std::int64_t> day{};
  std::int64_t hour = 0;
  std::int64_t minute = 0;
  std::int64_t second = 0;
  std::vector<ScheduledReminderNotification> scheduled{};
  friend bool operator==(const TimeReminder&, const TimeReminder&) = default;
};

}  // namespace orvane::user_data
