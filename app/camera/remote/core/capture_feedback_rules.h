#pragma once

#include <cstdint>
#include <optional>

namespace orvane::camera {

// The codes the photo feedback of a schedule leaves for the schedule view.
inline constexpr const char* kCaptureFetchUnavailable = "capture_fetch_unavailable";
inline constexpr const char* kCaptureFeedbackExceedsInterval = "capture_feedback_exceeds_interval";
inline constexpr const char* kCaptureFeedbackMissing = "capture_feedback_missing_or_ambiguous";

// The time a picture's hand-back needs between two frames: 1.2 times the
// slowest one seen, rounded up, or 15 s before the first was measured.
std::int64_t captureFeedbackNeededMs(std::optional<double> slowestFeedbackMs);

// Whether frames `intervalMs` apart leave time for a hand-back.
bool captureFeedbackFitsInterval(std::optional<double> slowestFeedbackMs, std::int64_t intervalMs);

// The slowest hand-back after one of `feedbackMs`; a time below 100 ms counts
// as 100 ms.
double slowestCaptureFeedbackMs(std::optional<double> slowestFeedbackMs, double feedbackMs);

}  // namespace orvane::camera
