/*
 * Sets up a page in a window with a fixed time zone, English texts, an empty reminder list and a
 * notification service that waits in memory. Tests act on `page`, call settle() to let the
 * interface catch up, and read the results through book() and pending(). The reminder list, id
 * counter, notifications and file panels are global, so the destructor puts them back for the next
 * test.
 */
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
#include "user_data/reminders/reminder_list.h"
#include "user_data/reminders/reminder_scheduling.h"

namespace orvane::home::testing {

// The reminders as the reminder list keeps them, and whether the
// notification service grants its permission.
struct ReminderBook {
  // Read at each permission request, so a test can change it between two calls.
  bool permission = true;
  // Reads the global list afresh on each call and leaves out reminders of other kinds. The
  // pointers are shared, so a test sees the live reminders, not copies.
  std::vector<std::shared_ptr<user_data::TimeReminder>> reminders() const {
    std::vector<std::shared_ptr<user_data::TimeReminder>> out;
    for (const auto& reminder : user_data::ReminderList::instance().reminders()) {
      if (auto time = std::dynamic_pointer_cast<user_data::TimeReminder>(reminder)) out.push_back(time);
    }
    return out;
  }
};

// Notifications kept by the application that ask the user first.
class AskingNotifications : public platform::services::TimedLocalNotifications {
 public:
  // The callback for a due notification does nothing, so nothing reaches the desktop.
  explicit AskingNotifications(std::shared_ptr<ReminderBook> book)
      : TimedLocalNotifications([](const platform::services::PendingLocalNotification&) {}), book_(std::move(book)) {}
  bool asksPermission() const override { return true; }
  QCoro::Task<std::optional<bool>> requestPermissions() override { co_return book_->permission; }

 private:
  std::shared_ptr<ReminderBook> book_;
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
    // The bytes are stored as text so that tests can search them. The offer is recorded even when
    // the answer is a cancel.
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
  // The zone is a member set before this body runs, so everything created here already sees it.
  // Clearing the list and counter first keeps out what an earlier test left.
  ShotCalendarTest()
      : zone_("Asia/Kathmandu"),
        book_(std::make_shared<ReminderBook>()) {
    user_data::ReminderList::instance().resetForTesting();
    user_data::ReminderList::instance().load({});
    user_data::resetNotificationIdCounterForTesting();
    // A known start value lets tests tell whether an id was taken.
    user_data::loadNotificationIdCounter(100);
    auto notifications = std::make_unique<AskingNotifications>(book_);
    // The pointer must be taken before the move, which hands ownership to the service registry.
    notifications_ = notifications.get();
    platform::services::installLocalNotifications(std::move(notifications));
    window = std::make_unique<QWidget>();
    window->resize(420, 720);
    // Provided on the window before the page is pushed, so the texts are in place when widgets
    // look them up.
    common::LocalizationScope::provide(window.get(), l10n::cards::makeLocaleMessages("en"),
                                       l10n::viviz::makeLocaleMessages("en"));
    navigator = new platform::ui::Navigator(window.get());
    navigator->resize(window->size());
    page = new QWidget;
    navigator->push(std::make_unique<platform::ui::PageRoute>(page, platform::ui::RouteSettings{.name = "home"}));
    window->show();
    settle();
  }

  // The window goes first, while the services its widgets may use are still installed. Queued work
  // and deferred deletions run last, so nothing spills into the next test.
  ~ShotCalendarTest() override {
    window.reset();
    platform::services::installLocalNotifications(nullptr);
    user_data::ReminderList::instance().resetForTesting();
    user_data::resetNotificationIdCounterForTesting();
    common::setFilePanels(nullptr);
    platform::drainMicrotasks();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  // The order matters: finished animations can queue microtasks, and both can call deleteLater. No
  // event loop is running here to carry out such deletions, so they are sent by hand.
  void settle() {
    clock.settle();
    platform::drainMicrotasks();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  // Valid only while the service installed by the constructor is still in place, because
  // `notifications_` does not own it.
  std::vector<platform::services::PendingLocalNotification> pending() const { return notifications_->pending(); }
  ReminderBook& book() { return *book_; }

  void snapshot(QWidget* view, const QString& name) {
    // Checks that the picture could be saved, not what it shows.
    EXPECT_TRUE(view->grab().save(common::testing::snapshotDir() + "/" + name + ".png"));
  }

  orvane::testing::ScopedTimeZone zone_;
  std::shared_ptr<ReminderBook> book_;
  platform::services::TimedLocalNotifications* notifications_ = nullptr;
  // Declared before `window` so that it outlives the widgets animated by it.
  platform::ui::ManualAnimationClock clock;
  std::unique_ptr<QWidget> window;
  platform::ui::Navigator* navigator = nullptr;
  QWidget* page = nullptr;
};

}  // namespace orvane::home::testing
