#pragma once

#include <functional>
#include <optional>
#include <string>

#include "common/state/background_activity.h"
#include "platform/core/listener_handle.h"

namespace orvane::viewfinder {

// The state of the viewfinder's cloud layer.
enum class CloudLayerStatus { idle, loading, ready, empty, failed, denied };

// The texts the reporter shows, in the user's language (messages
// "vr_cloud_loading", "vr_cloud_ready", "vr_cloud_empty", "vr_cloud_failed",
// "vr_cloud_denied").
struct CloudLayerMessages {
  std::string loading, ready, empty, failed, denied;
};

// The cloud-layer detail text of a status.
const std::string& cloudLayerDetail(const CloudLayerMessages& messages, CloudLayerStatus status);

// Reports the viewfinder's cloud layer as a background activity of the page
// (group viewfinder, owner vr, foreground, id "<scope>:forecast"): running
// while it loads, finished a few seconds after it settles (3 s, or 5 s marked
// failed for the failed and denied states), canceled when the layer is no
// longer shown. One per viewfinder page; its timer runs on the animation clock.
class CloudLayerActivityReporter {
 public:
  CloudLayerActivityReporter(common::BackgroundWorkCentre& centre, std::string scopePrefix);
  // Cancels the pending timer and every activity still registered in the scope.
  ~CloudLayerActivityReporter();
  CloudLayerActivityReporter(const CloudLayerActivityReporter&) = delete;
  CloudLayerActivityReporter& operator=(const CloudLayerActivityReporter&) = delete;

  // Called whenever the cloud layer or its visibility changes; `active`: the
  // viewfinder shows its cloud layer now.
  void update(bool active, const CloudLayerMessages& messages, CloudLayerStatus status);

  bool hasPendingTimer() const { return timerPending_; }
  const std::optional<common::BackgroundWorkHandle>& handle() const { return handle_; }
  const common::BackgroundWorkScope& scope() const { return scope_; }

 private:
  common::BackgroundWorkCentre& centre_;
  common::BackgroundWorkScope scope_;
  std::optional<common::BackgroundWorkHandle> handle_;
  std::optional<platform::ListenerHandle> timer_;
  bool timerPending_ = false;
  std::optional<CloudLayerStatus> lastStatus_;
  std::optional<bool> lastActive_;
};

}  // namespace orvane::viewfinder
