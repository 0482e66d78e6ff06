#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace orvane::camera {

// Why no single JPEG of a press can be trusted.
enum class StillCollectionFailure {
  notPrepared,         // no armed and fired collection when the result was asked for
  cancelled,           // a new collection or disposal replaced this one
  timedOut,            // no decision within 15 s of the request
  multipleCaptures,    // the camera counted more than one capture since the press
  multipleThumbnails,  // several objects arrived and they are not one RAW+JPEG pair
  invalidJpeg,         // the one object that arrived held no JPEG
};

// One object fetched from the body after the press.
struct StillCandidate {
  std::optional<std::string> captureDate;
  std::optional<std::string> fileName;
  std::uint32_t handle = 0;
  std::vector<std::uint8_t> jpeg;
  std::optional<std::uint16_t> format;
};

// The decision of a collection: a failure, or the JPEG with its handle and
// the capture count of its capture.
struct StillCollectionResult {
  std::optional<StillCollectionFailure> failure;
  std::vector<std::uint8_t> jpeg;
  std::uint32_t handle = 0;
  std::int64_t captureCount = 0;
};

// Pairs the JPEG the body hands to the host with the press that caused it,
// deciding once per collection. A decision is delivered through the
// completion (identified by its number) and the listener.
class SonyStillCollector {
 public:
  // Called after every completion, with the completion's number.
  void setDecisionListener(std::function<void(int completion)> listener) { listener_ = std::move(listener); }

  // Cancels a running collection, then arms a new one (a new completion).
  void beginStillCollection();
  void cancelStillCollection();
  // The press: answers whether an armed collection fired at `captureCount`.
  bool fireStillCollector(std::int64_t captureCount);
  void noteStillCaptured(std::int64_t captureCount);
  void beginStillTransfer();
  void endStillTransfer();
  void addStillCandidate(std::uint32_t handle, std::vector<std::uint8_t> jpeg, std::optional<std::string> captureDate,
                         std::optional<std::string> fileName, std::optional<std::uint16_t> format);
  void noteInvalidStill();
  // Completes the current completion with `result` unless it already completed.
  void completeStillCollection(StillCollectionResult result);

  bool active() const { return active_; }
  bool armed() const { return armed_; }
  bool fired() const { return fired_; }
  int pendingTransfers() const { return pendingTransfers_; }
  // The number of the current completion; 0 before the first collection.
  int completion() const { return completion_; }
  bool completed() const { return completed_; }
  // The result of the current completion once it completed.
  const std::optional<StillCollectionResult>& result() const { return result_; }

 private:
  void evaluate();
  void fail(StillCollectionFailure failure);

  std::function<void(int)> listener_;
  int completion_ = 0;
  bool completed_ = false;
  std::optional<StillCollectionResult> result_;
  bool active_ = false;
  bool armed_ = false;
  bool fired_ = false;
  int pendingTransfers_ = 0;
  std::optional<std::int64_t> firedAt_;
  std::optional<std::int64_t> latestCapture_;
  std::vector<StillCandidate> candidates_;
  int invalidObjects_ = 0;
};

// The bytes from the first FF D8 through the first FF D9 after it; none when
// either marker is missing.
std::optional<std::vector<std::uint8_t>> extractJpeg(const std::vector<std::uint8_t>& bytes);

// Whether the candidates are one shot's files: one file stem (trimmed, lower
// case, cut before a dot that is not the first character) and one capture date.
bool isSameCapture(const std::vector<StillCandidate>& candidates);

// PTP object format of EXIF/JPEG.
inline constexpr std::uint16_t kPtpFormatExifJpeg = 0x3801;

}  // namespace orvane::camera
