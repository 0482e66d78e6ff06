#pragma once

#include <qcoro/qcorotask.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/zoned_date_time.h"

class QTimer;

namespace orvane::platform::services {

// Why a notification could not be scheduled.
class LocalNotificationError : public std::runtime_error {
 public:
  enum class Kind { notAvailable, inThePast };
  LocalNotificationError(Kind kind, const std::string& what) : std::runtime_error(what), kind_(kind) {}
  Kind kind() const { return kind_; }

 private:
  Kind kind_;
};

// One notification waiting for its time.
struct PendingLocalNotification {
  std::int64_t id = 0;
  std::string title{};
  std::string body{};
  base::ZonedDateTime at{base::DateTime{}};
  std::string payload{};
};

// The device's local notifications: the tap callback, the notification that
// launched the application, and notifications scheduled at a zoned time.
class LocalNotifications {
 public:
  virtual ~LocalNotifications() = default;
  // Sets up the service; `onTap` receives the payload of each notification
  // the user taps from now on.
  virtual QCoro::Task<> initialise(std::function<void(std::string payload)> onTap) = 0;
  // The payload of the notification whose tap launched the application, or
  // none when it was started otherwise.
  virtual QCoro::Task<std::optional<std::string>> launchPayload() = 0;
  // Whether the platform delivers notifications at all.
  virtual bool available() const = 0;
  // Shows the notification at the zoned time; a later one with the same id
  // replaces it. Throws LocalNotificationError.
  virtual QCoro::Task<> zonedSchedule(PendingLocalNotification notification) = 0;
  // Shows the notification now (its time is not read); a later one with the
  // same id replaces it. Throws LocalNotificationError notAvailable where the
  // platform shows nothing.
  virtual QCoro::Task<> show(PendingLocalNotification notification);
  // Withdraws the notification with the id (nothing when there is none).
  virtual QCoro::Task<> cancel(std::int64_t id) = 0;
  // Whether the service asks the user before it may show notifications (the
  // Apple platforms' service does; the desktop ones here never ask).
  virtual bool asksPermission() const { return false; }
  // Asks for alerts, badges and sounds; none when the platform answers nothing.
  virtual QCoro::Task<std::optional<bool>> requestPermissions();
};

// A desktop without a notification service: nothing is ever tapped and
// nothing launched the application.
class UnavailableLocalNotifications : public LocalNotifications {
 public:
  QCoro::Task<> initialise(std::function<void(std::string payload)> onTap) override;
  QCoro::Task<std::optional<std::string>> launchPayload() override;
  bool available() const override { return false; }
  // Throws LocalNotificationError (notAvailable).
  QCoro::Task<> zonedSchedule(PendingLocalNotification notification) override;
  QCoro::Task<> cancel(std::int64_t id) override;
};

// Notifications kept by the running application for a desktop whose system
// has no scheduling of its own: each waits on a timer and is handed to the
// presenter (a tray message, say) when its time comes; a tap reported through
// presentedTapped() reaches the tap callback with its payload.
class TimedLocalNotifications : public LocalNotifications {
 public:
  using Presenter = std::function<void(const PendingLocalNotification& notification)>;
  explicit TimedLocalNotifications(Presenter presenter);
  ~TimedLocalNotifications() override;

  QCoro::Task<> initialise(std::function<void(std::string payload)> onTap) override;
  QCoro::Task<std::optional<std::string>> launchPayload() override;
  bool available() const override { return true; }
  // Throws LocalNotificationError (inThePast) for a time that has gone.
  QCoro::Task<> zonedSchedule(PendingLocalNotification notification) override;
  // Hands the notification to the presenter at once.
  QCoro::Task<> show(PendingLocalNotification notification) override;
  QCoro::Task<> cancel(std::int64_t id) override;

  // The notifications still waiting, by id.
  std::vector<PendingLocalNotification> pending() const;
  // The user tapped the notification shown last.
  void presentedTapped();

 private:
  void fire(std::int64_t id);

  Presenter presenter_;
  std::function<void(std::string payload)> onTap_;
  std::map<std::int64_t, std::pair<PendingLocalNotification, std::unique_ptr<QTimer>>> waiting_;
  std::optional<std::string> lastShownPayload_;
};

// The process's service; the unavailable one until start-up installs another.
LocalNotifications& localNotifications();
void installLocalNotifications(std::unique_ptr<LocalNotifications> service);

}  // namespace orvane::platform::services
