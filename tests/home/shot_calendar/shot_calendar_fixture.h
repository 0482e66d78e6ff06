#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QWidget>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/l10n/message_lookup.h"
#include "common/widgets/dialogs/file_panels.h"
#include "common/widgets/view_test_support.h"
#include "l10n/generated/cards_locales.h"
#include "l10n/generated/viviz_locales.h"
#include "platform/core/microtask_queue.h"
#include "platform/services/local_notifications.h"
#include "platform/ui/manual_animation_clock.h"
#include "platform/ui/navigator.h"
#include "platform/ui/page_route.h"
#include "support/scoped_port_fill.h"
#include "support/scoped_time_zone.h"
#include "user_data/plans/ports.h"

namespace orvane::home::testing {

// The reminder list, the id counter and the permission as the reminder
// service would keep them, over notifications the application schedules itself.
struct ReminderBook {
  std::vector<std::shared_ptr<user_data::TimeReminder>> reminders;
  std::int64_t lastNotificationId = 100;
  bool permission = true;
  int saves = 0;
  int notifications = 0;
};

// Save panels that record what they were offered and answer `answer`.
class RecordingFilePanels : public common::FilePanels {
 public:
  struct Offer {
    std::string name;
    std::optional<std::string> extension;
    std::string text;
  };
  RecordingFilePanels(std::shared_ptr<std::vector<Offer>> offers, std::optional<std::string> answer)
      : offers_(std::move(offers)), answer_(std::move(answer)) {}
  QCoro::Task<std::optional<std::string>> saveFile(const QWidget*, std::string suggestedName,
                                                   std::optional<std::string> extension,
                                                   std::vector<unsigned char> bytes) override {
    offers_->push_back({suggestedName, extension, std::string(bytes.begin(), bytes.end())});
    co_return answer_;
  }
  QCoro::Task<std::optional<common::PickedFile>> openFile(const QWidget*, std::string) override {
    co_return std::nullopt;
  }

 private:
  std::shared_ptr<std::vector<Offer>> offers_;
  std::optional<std::string> answer_;
};

class ShotCalendarTest : public ::testing::Test {
 protected:
  ShotCalendarTest()
      : zone_("Asia/Kathmandu"),
        book_(std::make_shared<ReminderBook>()),
        port_(user_data::planRemindersPort, [book = book_](user_data::PlanRemindersPort& port) {
          port.reminders = [book] { return book->reminders; };
          port.appendReminder = [book](std::shared_ptr<user_data::TimeReminder> reminder) {
            book->reminders.push_back(std::move(reminder));
          };
          port.removeReminder = [book](const std::shared_ptr<user_data::TimeReminder>& reminder) {
            const auto found = std::find(book->reminders.begin(), book->reminders.end(), reminder);
            if (found == book->reminders.end()) return false;
            book->reminders.erase(found);
            return true;
          };
          port.switchOffReminder = [](user_data::TimeReminder& reminder) -> QCoro::Task<> {
            for (const auto& scheduled : reminder.scheduled) {
              QCoro::Task<> cancelling = platform::services::localNotifications().cancel(scheduled.id);
              co_await cancelling;
            }
            reminder.scheduled.clear();
            reminder.enabled = false;
          };
          port.lastNotificationId = [book] { return book->lastNotificationId; };
          port.setLastNotificationId = [book](std::int64_t id) { book->lastNotificationId = id; };
          port.saveRemindersIfLoaded = [book]() -> QCoro::Task<> {
            ++book->saves;
            co_return;
          };
          port.notifyReminderListeners = [book] { ++book->notifications; };
          port.ensureReminderPermission = [book]() -> QCoro::Task<bool> { co_return book->permission; };
        }) {
    auto notifications = std::make_unique<platform::services::TimedLocalNotifications>(
        [](const platform::services::PendingLocalNotification&) {});
    notifications_ = notifications.get();
    platform::services::installLocalNotifications(std::move(notifications));
    window = std::make_unique<QWidget>();
    window->resize(420, 720);
    common::LocalizationScope::provide(window.get(), l10n::cards::makeLocaleMessages("en"),
                                       l10n::viviz::makeLocaleMessages("en"));
    navigator = new platform::ui::Navigator(window.get());
    navigator->resize(window->size());
    page = new QWidget;
    navigator->push(std::make_unique<platform::ui::PageRoute>(page, platform::ui::RouteSettings{.name = "home"}));
    window->show();
    settle();
  }

  ~ShotCalendarTest() override {
    window.reset();
    platform::services::installLocalNotifications(nullptr);
    common::setFilePanels(nullptr);
    platform::drainMicrotasks();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  void settle() {
    clock.settle();
    platform::drainMicrotasks();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  std::vector<platform::services::PendingLocalNotification> pending() const { return notifications_->pending(); }
  ReminderBook& book() { return *book_; }

  void snapshot(QWidget* view, const QString& name) {
    EXPECT_TRUE(view->grab().save(common::testing::snapshotDir() + "/" + name + ".png"));
  }

  orvane::testing::ScopedTimeZone zone_;
  std::shared_ptr<ReminderBook> book_;
  orvane::testing::ScopedPortFill<user_data::PlanRemindersPort> port_;
  platform::services::TimedLocalNotifications* notifications_ = nullptr;
  platform::ui::ManualAnimationClock clock;
  std::unique_ptr<QWidget> window;
  platform::ui::Navigator* navigator = nullptr;
  QWidget* page = nullptr;
};

}  // namespace orvane::home::testing
