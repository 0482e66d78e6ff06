#pragma once

#include <qcoro/qcorotask.h>

#include <cstdint>
#include <optional>
#include <vector>

namespace orvane::camera {

// A camera that can hand the picture it is about to take to the host, so
// that the host can meter it. Offered by a driver through
// CameraDriver::captureFetch().
class CameraCaptureFetch {
 public:
  virtual ~CameraCaptureFetch() = default;

  // Whether the body, as it is set now, can hand a capture back at all.
  virtual bool canFetchCaptures() const = 0;
  // Arms the hand-back of the next capture; false when the body will not.
  virtual QCoro::Task<bool> prepareCaptureFetch() = 0;
  // Gives an arming up; nothing when none is armed.
  virtual QCoro::Task<> releaseCaptureFetch() = 0;
  // The JPEG of the capture taken since the arming; none when no single
  // picture can be trusted to be that capture.
  virtual QCoro::Task<std::optional<std::vector<std::uint8_t>>> fetchLatestCapture() = 0;
};

}  // namespace orvane::camera
