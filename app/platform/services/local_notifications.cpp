#include "platform/services/local_notifications.h"

#include <QTimer>

#include <algorithm>

#include "platform/core/log.h"

namespace orvane::platform::services {
namespace {

std::unique_ptr<LocalNotifications>& installed() {
  static std::unique_ptr<LocalNotifications> service = std::make_unique<UnavailableLocalNotifications>();
  return service;
}

}  // namespace

QCoro::Task<std::optional<bool>> LocalNotifications::requestPermissions() { co_return std::nullopt; }

QCoro::Task<> LocalNotifications::show(PendingLocalNotification notification) {
  throw LocalNotificationError(LocalNotificationError::Kind::notAvailable,
                               "local notifications are not available here (notification " +
                                   std::to_string(notification.id) + ")");
  co_return;
}

QCoro::Task<> UnavailableLocalNotifications::initialise(std::function<void(std::string payload)> /*onTap*/) {
  logLine("[notifications] local notifications are not available on this desktop");
  co_return;
}

QCoro::Task<std::optional<std::string>> UnavailableLocalNotifications::launchPayload() { co_return std::nullopt; }

QCoro::Task<> UnavailableLocalNotifications::zonedSchedule(PendingLocalNotification /*notification*/) {
  throw LocalNotificationError(LocalNotificationError::Kind::notAvailable,
                               "local notifications are not available on this desktop");
  co_return;
}

QCoro::Task<> UnavailableLocalNotifications::cancel(std::int64_t /*id*/) { co_return; }

TimedLocalNotifications::TimedLocalNotifications(Presenter presenter) : presenter_(std::move(presenter)) {}

TimedLocalNotifications::~TimedLocalNotifications() = default;

QCoro::Task<> TimedLocalNotifications::initialise(std::function<void(std::string payload)> onTap) {
  onTap_ = std::move(onTap);
  co_return;
}

QCoro::Task<std::optional<std::string>> TimedLocalNotifications::launchPayload() { co_return std::nullopt; }

QCoro::Task<> TimedLocalNotifications::show(PendingLocalNotification notification) {
  // A waiting notification of the same id is replaced by this one.
  waiting_.erase(notification.id);
  lastShownPayload_ = notification.payload;
  if (presenter_) presenter_(notification);
  co_return;
}

QCoro::Task<> TimedLocalNotifications::zonedSchedule(PendingLocalNotification notification) {
  const std::int64_t delayMs =
      notification.at.millisecondsSinceEpoch() - base::DateTime::now().millisecondsSinceEpoch();
  if (delayMs <= 0) {
    throw LocalNotificationError(LocalNotificationError::Kind::inThePast,
                                 "the notification time " + notification.at.toIso8601String() + " has passed");
  }
  const std::int64_t id = notification.id;
  auto timer = std::make_unique<QTimer>();
  timer->setSingleShot(true);
  timer->setTimerType(Qt::VeryCoarseTimer);
  // QTimer takes an int of milliseconds; a far time is reached in steps.
  timer->setInterval(static_cast<int>(std::min<std::int64_t>(delayMs, 24LL * 3600 * 1000)));
  QObject::connect(timer.get(), &QTimer::timeout, [this, id] { fire(id); });
  timer->start();
  waiting_[id] = {std::move(notification), std::move(timer)};
  co_return;
}

QCoro::Task<> TimedLocalNotifications::cancel(std::int64_t id) {
  waiting_.erase(id);
  co_return;
}

std::vector<PendingLocalNotification> TimedLocalNotifications::pending() const {
  std::vector<PendingLocalNotification> out;
  for (const auto& [id, entry] : waiting_) out.push_back(entry.first);
  return out;
}

void TimedLocalNotifications::presentedTapped() {
  if (onTap_ && lastShownPayload_) onTap_(*lastShownPayload_);
}

void TimedLocalNotifications::fire(std::int64_t id) {
  const auto found = waiting_.find(id);
  if (found == waiting_.end()) return;
  const std::int64_t leftMs =
      found->second.first.at.millisecondsSinceEpoch() - base::DateTime::now().millisecondsSinceEpoch();
  if (leftMs > 0) {
    found->second.second->start(static_cast<int>(std::min<std::int64_t>(leftMs, 24LL * 3600 * 1000)));
    return;
  }
  const PendingLocalNotification shown = found->second.first;
  // The timer is inside its own timeout here: it goes once control returns.
  found->second.second.release()->deleteLater();
  waiting_.erase(found);
  lastShownPayload_ = shown.payload;
  if (presenter_) presenter_(shown);
}

LocalNotifications& localNotifications() { return *installed(); }

void installLocalNotifications(std::unique_ptr<LocalNotifications> service) {
  installed() = service != nullptr ? std::move(service) : std::make_unique<UnavailableLocalNotifications>();
}

}  // namespace orvane::platform::services
