#pragma once

#include <qcoro/qcorotask.h>

#include <map>
#include <stdexcept>
#include <string>
#include <string_view>

namespace orvane::user_data {

// The host channel that answers the notification diagnostics; only the
// HarmonyOS host answers it (elsewhere a call fails with MissingPluginError).
inline constexpr const char* kFeedbackPushChannel = "orvane/feedback_push";

enum class NotificationCategory {
  notifications,
  remoteChannel,
  localChannel,
  banners,
  lockScreen,
  previews,
  sound,
  background,
  autostart,
  doNotDisturb,
};
std::string_view notificationCategoryName(NotificationCategory category);

// The state word the host reports for each category it knows.
using NotificationDiagnostics = std::map<NotificationCategory, std::string>;

// The host's answer did not hold usable diagnostics.
class NotificationDiagnosticsError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Asks the push channel ("notificationDiagnostics") for the map: missing, or
// without a text under "notifications", fails with "Missing notification
// diagnostics."; a "platform" that is not text fails as well.
QCoro::Task<NotificationDiagnostics> readNotificationDiagnostics();

}  // namespace orvane::user_data
