/*
 * Asks the host over a method channel for its notification state and turns the JSON answer into a
 * map by category. The answer's required parts are checked first; then each known category is
 * copied if it holds a text.
 */
#include "user_data/reminders/notification_diagnostics.h"

#include <array>

#include "platform/core/method_channel.h"

namespace orvane::user_data {
namespace {

// Indexed by the enumerators' values, so the order here must match NotificationCategory.
constexpr std::array<std::string_view, 10> kCategoryNames{
    "notifications", "remoteChannel", "localChannel", "banners", "lockScreen",
    "previews",      "sound",         "background",   "autostart", "doNotDisturb"};

}  // namespace

std::string_view notificationCategoryName(NotificationCategory category) {
  return kCategoryNames.at(static_cast<std::size_t>(category));
}

QCoro::Task<NotificationDiagnostics> readNotificationDiagnostics() {
  const platform::MethodChannel channel(kFeedbackPushChannel);
  QCoro::Task<nlohmann::json> asking = channel.invokeMethod("notificationDiagnostics");
  const nlohmann::json answer = co_await asking;
  if (!answer.is_object() || !answer.contains("notifications") || !answer["notifications"].is_string()) {
    throw NotificationDiagnosticsError("Missing notification diagnostics.");
  }
  if (answer.contains("platform") && !answer["platform"].is_string()) {
    throw NotificationDiagnosticsError("notification diagnostics: \"platform\" is not a text");
  }
  NotificationDiagnostics diagnostics;
  for (std::size_t index = 0; index < kCategoryNames.size(); ++index) {
    const auto found = answer.find(std::string(kCategoryNames[index]));
    // A category that is absent or not a text is left out of the map instead of failing;
    // "notifications" is certain to be there after the check above.
    if (found != answer.end() && found->is_string()) {
      diagnostics[static_cast<NotificationCategory>(index)] = found->get<std::string>();
    }
  }
  co_return diagnostics;
}

}  // namespace orvane::user_data
