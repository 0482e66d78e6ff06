/*
 * Keeps a streak of failed live-view frames in one counter and derives from it which log lines are
 * due and when to give up.
 */
#include "camera/drivers/core/live_view_failure_count.h"

namespace orvane::camera {

LiveViewFailureNote LiveViewFailureCount::noteFailure(const std::string& reason, bool liveViewWorked) {
  LiveViewFailureNote note;
  ++failures_;
  if (failures_ <= 3 || failures_ % 40 == 0) {
    note.lines.push_back("ridizu[" + area_ + "]: live view frame failed (" + std::to_string(failures_) + "): " + reason);
  }
  // Equality, not a threshold, makes this fire once per streak; failure 8 gets this line alone,
  // since 8 passes neither logging test above.
  if (failures_ == kLiveViewFailuresBeforeGivingUp && !liveViewWorked) {
    note.lines.push_back("ridizu[" + area_ + "]: live view unavailable on this body, polling stopped");
    note.giveUp = true;
    note.streamError = "live view unavailable: " + reason;
  }
  return note;
}

std::optional<std::string> LiveViewFailureCount::noteFrame(std::size_t jpegLength) {
  const bool hadFailures = failures_ > 0;
  failures_ = 0;
  if (!hadFailures) return std::nullopt;
  return "ridizu[" + area_ + "]: live view recovered (" + std::to_string(jpegLength) + "B jpeg)";
}

}  // namespace orvane::camera
