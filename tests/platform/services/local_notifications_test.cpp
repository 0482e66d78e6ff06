#include "platform/services/local_notifications.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/task_runner.h"

namespace orvane::platform::services {
namespace {

PendingLocalNotification notificationOf(std::int64_t id, const char* title, base::DateTime at) {
  return {.id = id, .title = title, .body = "body", .at = base::ZonedDateTime(at), .payload = "p"};
}

TEST(LocalNotificationsShow, TimedServicePresentsAtOnceAndReplacesAWaitingOne) {
  std::vector<PendingLocalNotification> presented;
  TimedLocalNotifications service([&](const PendingLocalNotification& n) { presented.push_back(n); });
  const base::DateTime later = base::DateTime::now().add(base::Duration::hours(1));
  testing::runTask(service.zonedSchedule(notificationOf(7, "scheduled", later)));
  testing::runTask(service.zonedSchedule(notificationOf(8, "other", later)));

  testing::runTask(service.show(notificationOf(7, "now", base::DateTime::now())));

  ASSERT_EQ(presented.size(), 1u);
  EXPECT_EQ(presented[0].title, "now");
  ASSERT_EQ(service.pending().size(), 1u);
  EXPECT_EQ(service.pending()[0].id, 8);
}

TEST(LocalNotificationsShow, UnavailableServiceSaysSo) {
  UnavailableLocalNotifications service;
  const auto error = testing::failureOf<LocalNotificationError>(
      service.show(notificationOf(1, "t", base::DateTime::now())));
  ASSERT_TRUE(error.has_value());
  EXPECT_EQ(error->kind(), LocalNotificationError::Kind::notAvailable);
}

}  // namespace
}  // namespace orvane::platform::services
