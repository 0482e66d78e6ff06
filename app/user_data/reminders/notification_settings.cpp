/*
 * Keeps the notification settings in a map in memory, filled from one stored JSON text. The
 * getters check type and range at each read and fall back to a default, so they also work before
 * loading. The setters check their argument and hand it to writeNotificationSetting, which loads
 * first, saves a changed copy and then replaces the map.
 */
#include "user_data/reminders/notification_settings.h"

#include <algorithm>
#include <array>
#include <exception>

#include "base/json_parse.h"
#include "platform/core/preferences.h"

namespace orvane::user_data {
namespace {

// Shared by the getter and the setter of the lead, so both accept the same values.
constexpr std::array<int, 6> kLeadChoices{5, 10, 15, 30, 60, 120};

// Gives "tomorrowPlansTime" for tomorrowPlans, next to the on/off flag stored under the plain
// member name.
std::string timeKey(NotificationKind kind) { return std::string(notificationKindName(kind)) + "Time"; }

bool isSummaryKind(NotificationKind kind) {
  return kind == NotificationKind::tomorrowPlans || kind == NotificationKind::nextWeekPlans;
}

}  // namespace

NotificationSettings& NotificationSettings::instance() {
  static NotificationSettings settings;
  return settings;
}

QCoro::Task<> NotificationSettings::ensureNotificationSettingsLoaded() {
  if (loaded_) co_return;
  const platform::Preferences& preferences = platform::Preferences::instance();
  // Read only during a load, so a later change of this preference is not seen while the settings
  // stay loaded.
  modelReviewDefault_ = preferences.getBool(kModelReviewDefaultKey).value_or(false);
  if (const std::optional<std::string> text = preferences.getString(kPreferenceKey)) {
    const nlohmann::json object = base::parseJsonOrDiscarded(*text);
    if (object.is_object()) {
      std::map<std::string, nlohmann::json> read;
      for (const auto& [key, value] : object.items()) {
        if (value.is_boolean() || value.is_number_integer()) read[key] = value;
      }
      values_ = std::move(read);
    }
  }
  loaded_ = true;
  notifyChanged();
}

bool NotificationSettings::isNotificationKindEnabled(NotificationKind kind) const {
  const std::optional<bool> stored = storedNotificationFlag(kind);
  // The default counts only while no flag is stored; a stored false wins over it.
  if (kind == NotificationKind::modelReview && !stored) return modelReviewDefault_;
  return stored.value_or(false);
}

std::optional<bool> NotificationSettings::storedNotificationFlag(NotificationKind kind) const {
  const auto found = values_.find(std::string(notificationKindName(kind)));
  if (found == values_.end() || !found->second.is_boolean()) return std::nullopt;
  return found->second.get<bool>();
}

int NotificationSettings::planNoticeLeadMinutes() const {
  const auto found = values_.find("leadMinutes");
  if (found != values_.end() && found->second.is_number_integer()) {
    const auto value = found->second.get<std::int64_t>();
    // Compared as a 64-bit value before narrowing, so a huge number cannot wrap into a valid
    // choice. A stored 20 is not in the list and gives 30.
    if (std::find(kLeadChoices.begin(), kLeadChoices.end(), value) != kLeadChoices.end()) return static_cast<int>(value);
  }
  return 30;
}

int NotificationSettings::planSummaryTime(NotificationKind kind) const {
  const auto found = values_.find(timeKey(kind));
  if (found != values_.end() && found->second.is_number_integer()) {
    const auto value = found->second.get<std::int64_t>();
    // The range is 00:00 to 23:59; the fallback of 1200 minutes is 20:00.
    if (value >= 0 && value <= 1439) return static_cast<int>(value);
  }
  return 1200;
}

int NotificationSettings::nextWeekSummaryDay() const {
  const auto found = values_.find("nextWeekDay");
  if (found != values_.end() && found->second.is_number_integer()) {
    const auto value = found->second.get<std::int64_t>();
    if (value >= 1 && value <= 7) return static_cast<int>(value);
  }
  return 7;
}

QCoro::Task<> NotificationSettings::writeNotificationSetting(std::string key, nlohmann::json value) {
  // Loading must come before the copy: a copy of the still empty map would overwrite the other
  // stored settings. After this wait nothing suspends, so two writes on the UI loop cannot
  // interleave and lose an entry.
  QCoro::Task<> loading = ensureNotificationSettingsLoaded();
  co_await loading;
  std::map<std::string, nlohmann::json> copy = values_;
  copy[key] = std::move(value);
  // The whole object is written each time, so entries that the load dropped disappear from the
  // store with the next write.
  nlohmann::json object = nlohmann::json::object();
  for (const auto& [name, entry] : copy) object[name] = entry;
  try {
    platform::Preferences::instance().setString(kPreferenceKey, object.dump());
  } catch (const std::exception&) {
    throw NotificationSettingsError("Notification preferences could not be saved.");
  }
  values_ = std::move(copy);
  notifyChanged();
}

QCoro::Task<> NotificationSettings::setNotificationKindEnabled(NotificationKind kind, bool on) {
  return writeNotificationSetting(std::string(notificationKindName(kind)), on);
}

// This is a plain function, not a coroutine, so a bad argument throws at the call itself, while a
// failure to save arrives through the returned task. The other checked setters work the same way.
QCoro::Task<> NotificationSettings::setPlanNoticeLeadMinutes(int minutes) {
  if (std::find(kLeadChoices.begin(), kLeadChoices.end(), minutes) == kLeadChoices.end()) {
    throw std::invalid_argument("a plan notice lead of " + std::to_string(minutes) + " minutes is not a choice");
  }
  return writeNotificationSetting("leadMinutes", minutes);
}

QCoro::Task<> NotificationSettings::setPlanSummaryTime(NotificationKind kind, int minuteOfDay) {
  if (!isSummaryKind(kind) || minuteOfDay < 0 || minuteOfDay > 1439) {
    throw std::invalid_argument("no summary time " + std::to_string(minuteOfDay) + " for " +
                                std::string(notificationKindName(kind)));
  }
  return writeNotificationSetting(timeKey(kind), minuteOfDay);
}

QCoro::Task<> NotificationSettings::setNextWeekSummaryDay(int day) {
  if (day < 1 || day > 7) throw std::invalid_argument("no week day " + std::to_string(day));
  return writeNotificationSetting("nextWeekDay", day);
}

// Clears only the memory and tells no listener; the stored text stays and is read again by the
// next load.
void NotificationSettings::resetForTesting() {
  values_.clear();
  loaded_ = false;
  modelReviewDefault_ = false;
}

bool isPlanNoticeKind(NotificationKind kind) {
  return kind == NotificationKind::upcomingPlan || isSummaryKind(kind);
}

}  // namespace orvane::user_data
