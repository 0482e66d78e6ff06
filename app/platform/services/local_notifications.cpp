#include "platform/services/local_notifications.h"

#include "platform/core/log.h"

namespace orvane::platform::services {
namespace {

std::unique_ptr<LocalNotifications>& installed() {
  static std::unique_ptr<LocalNotifications> service = std::make_unique<UnavailableLocalNotifications>();
  return service;
}

}  // namespace

QCoro::Task<> UnavailableLocalNotifications::initialise(std::function<void(std::string payload)> /*onTap*/) {
  logLine("[notifications] local notifications are not available on this desktop");
  co_return;
}

QCoro::Task<std::optional<std::string>> UnavailableLocalNotifications::launchPayload() { co_return std::nullopt; }

LocalNotifications& localNotifications() { return *installed(); }

void installLocalNotifications(std::unique_ptr<LocalNotifications> service) {
  installed() = service != nullptr ? std::move(service) : std::make_unique<UnavailableLocalNotifications>();
}

}  // namespace orvane::platform::services
