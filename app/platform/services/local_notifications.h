#pragma once

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace orvane::platform::services {

// The device's local notifications, as far as the home page reads them: the
// tap callback and the notification that launched the application.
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
};

// A desktop without a notification service: nothing is ever tapped and
// nothing launched the application.
class UnavailableLocalNotifications : public LocalNotifications {
 public:
  QCoro::Task<> initialise(std::function<void(std::string payload)> onTap) override;
  QCoro::Task<std::optional<std::string>> launchPayload() override;
  bool available() const override { return false; }
};

// The process's service; the unavailable one until start-up installs another.
LocalNotifications& localNotifications();
void installLocalNotifications(std::unique_ptr<LocalNotifications> service);

}  // namespace orvane::platform::services
