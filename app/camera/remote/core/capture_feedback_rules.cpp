/*
 * Judges whether a schedule's interval leaves time for each picture's hand-back. The caller keeps
 * the slowest time and passes it in again.
 */
#include "camera/remote/core/capture_feedback_rules.h"

#include <algorithm>
#include <cmath>

namespace orvane::camera {

std::int64_t captureFeedbackNeededMs(std::optional<double> slowestFeedbackMs) {
  if (!slowestFeedbackMs) return 15000;
  // Tenths first, so that whole milliseconds give an exact product.
  return static_cast<std::int64_t>(std::ceil(*slowestFeedbackMs * 12.0 / 10.0));
}

bool captureFeedbackFitsInterval(std::optional<double> slowestFeedbackMs, std::int64_t intervalMs) {
  return intervalMs >= captureFeedbackNeededMs(slowestFeedbackMs);
}

// The result never drops below the earlier figure: 800 then 40 stays 800, while a first 40 gives
// 100.
double slowestCaptureFeedbackMs(std::optional<double> slowestFeedbackMs, double feedbackMs) {
  return std::max(slowestFeedbackMs.value_or(0.0), std::max(feedbackMs, 100.0));
}

}  // namespace orvane::camera
