#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace orvane::camera {

// Consecutive failed frames after which a body that never showed one is given up.
inline constexpr int kLiveViewFailuresBeforeGivingUp = 8;

// What one failed live-view frame asks of the driver.
struct LiveViewFailureNote {
  std::vector<std::string> lines;   // console lines, in order
  bool giveUp = false;              // stop live view on this body
  std::string streamError;          // with giveUp: the error for the frame stream
};

// The count of consecutive failed live-view frames of a PTP driver, and the
// lines it writes: the first three failures and every 40th are logged; the
// 8th on a body that has never delivered a frame gives live view up, while a
// body that has shown frames keeps polling however many fail.
class LiveViewFailureCount {
 public:
  // `area` names the driver in the console prefix ("canon", "fuji").
  explicit LiveViewFailureCount(std::string area) : area_(std::move(area)) {}

  LiveViewFailureNote noteFailure(const std::string& reason, bool liveViewWorked);
  // A frame arrived: clears the count, answering the recovery line when there were failures.
  std::optional<std::string> noteFrame(std::size_t jpegLength);
  void reset() { failures_ = 0; }
  int failures() const { return failures_; }

 private:
  std::string area_;
  int failures_ = 0;
};

}  // namespace orvane::camera
