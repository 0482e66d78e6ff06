#include "common/state/background_activity.h"

#include <cstdint>

namespace orvane::common::inline state {

BackgroundWorkScope makeBackgroundWorkScope(const std::string& name) {
  static std::uint64_t scopesMade = 0;
  return BackgroundWorkScope{name + ":" + std::to_string(++scopesMade)};
}

std::string scopedId(BackgroundWorkScope& scope, const std::string& key) {
  std::string id = scope.prefix + ":" + key;
  scope.ids.insert(id);
  return id;
}

void cancelAll(BackgroundWorkCentre& centre, BackgroundWorkScope& scope, std::optional<std::string> message) {
  for (const std::string& id : scope.ids) cancelActivity(centre, id, message);
  scope.ids.clear();
}

void updateProgress(const BackgroundWorkHandle& handle, std::optional<std::string> message,
                    std::optional<double> progress, bool clearProgress) {
  if (handle.centre == nullptr) return;
  updateActivity(*handle.centre, handle.id, clearProgress, std::move(message), progress);
}

void completeActivity(const BackgroundWorkHandle& handle, std::optional<std::string> message) {
  if (handle.centre != nullptr) markActivityComplete(*handle.centre, handle.id, std::move(message));
}

void failActivity(const BackgroundWorkHandle& handle, const std::string& error, std::optional<std::string> message) {
  if (handle.centre != nullptr) markActivityFailed(*handle.centre, handle.id, error, std::move(message));
}

}  // namespace orvane::common::state
