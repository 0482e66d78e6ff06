#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QWidget>

#include <memory>
#include <vector>

#include "common/l10n/message_lookup.h"
#include "l10n/generated/cards_locales.h"
#include "l10n/generated/viviz_locales.h"
#include "platform/core/microtask_queue.h"
#include "platform/core/preferences.h"
#include "platform/services/local_notifications.h"
#include "support/scoped_time_zone.h"
#include "user_data/reminders/core/reminder_stored_form.h"
#include "user_data/reminders/reminder_list.h"
#include "user_data/reminders/reminder_scheduling.h"
#include "user_data/reminders/reminder_texts.h"

namespace orvane::user_data::testing {

// The English texts, as start-up gives them away from a view.
inline ReminderTexts englishTexts() {
  return {l10n::viviz::makeLocaleMessages("en"), l10n::cards::makeLocaleMessages("en"),
          common::FormatContext{.localeName = "en_US", .alwaysUse24HourFormat = true}};
}

// Notifications the application keeps itself, optionally asking the user
// first (the answer is `permission`; none is a missing answer).
class TestNotifications : public platform::services::TimedLocalNotifications {
 public:
  TestNotifications() : TimedLocalNotifications([](const platform::services::PendingLocalNotification&) {}) {}
  bool asksPermission() const override { return asks; }
  QCoro::Task<std::optional<bool>> requestPermissions() override { co_return permission; }
  bool asks = false;
  std::optional<bool> permission = true;
};

// The process-wide reminder state made fresh for each test: the list loaded
// empty and stored in the preferences, the id counter at 100, a reminder
// clock the test moves (in Zurich's zone, years ahead of the system clock so
// that the notification service accepts every time it is given).
class ReminderTest : public ::testing::Test {
 protected:
  ReminderTest() {
    ReminderList::instance().resetForTesting();
    ReminderList::instance().load({});
    resetNotificationIdCounterForTesting();
    loadNotificationIdCounter(100);
    setLastSchedulingDetail({});
    setReminderStoreHook(&storeReminders);
    setReminderTextsFallback(&englishTexts);
    setReminderClock([this] { return now; });
    auto service = std::make_unique<TestNotifications>();
    notifications = service.get();
    platform::services::installLocalNotifications(std::move(service));
  }
  ~ReminderTest() override {
    platform::services::installLocalNotifications(nullptr);
    ReminderList::instance().resetForTesting();
    resetNotificationIdCounterForTesting();
    setReminderStoreHook({});
    setReminderTextsFallback({});
    setReminderClock({});
    setUpcomingEventFinder({});
    setLastSchedulingDetail({});
    platform::drainMicrotasks();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  std::vector<std::string> storedEntries() const {
    const auto text = platform::Preferences::instance().getString(ReminderList::kRemindersKey);
    return text ? reminderListEntries(*text) : std::vector<std::string>{};
  }
  std::vector<std::int64_t> pendingIds() const {
    std::vector<std::int64_t> ids;
    for (const auto& pending : notifications->pending()) ids.push_back(pending.id);
    return ids;
  }
  static std::vector<std::int64_t> timesOf(const Reminder& reminder, const char* key) {
    std::vector<std::int64_t> values;
    for (const auto& entry : reminder.times) values.push_back(entry[key].get<std::int64_t>());
    return values;
  }

  orvane::testing::ScopedTimeZone zone{"Europe/Zurich"};
  base::DateTime now = base::DateTime::local(2031, 6, 15, 12, 0, 0);
  TestNotifications* notifications = nullptr;
};

}  // namespace orvane::user_data::testing
