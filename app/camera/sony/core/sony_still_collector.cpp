#include "camera/sony/core/sony_still_collector.h"

#include <algorithm>
#include <cctype>

#include "base/text_trim.h"

namespace orvane::camera {

namespace {

std::string trimmed(const std::string& text) { return std::string(base::trimmedText(text)); }

std::string lowered(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

}  // namespace

void SonyStillCollector::beginStillCollection() {
  cancelStillCollection();
  ++completion_;
  completed_ = false;
  result_.reset();
  active_ = true;
  armed_ = true;
  fired_ = false;
  pendingTransfers_ = 0;
  firedAt_.reset();
  latestCapture_.reset();
  candidates_.clear();
  invalidObjects_ = 0;
}

void SonyStillCollector::cancelStillCollection() {
  if (active_ && completion_ > 0 && !completed_) fail(StillCollectionFailure::cancelled);
  active_ = false;
  armed_ = false;
}

bool SonyStillCollector::fireStillCollector(std::int64_t captureCount) {
  if (!active_ || !armed_) return false;
  armed_ = false;
  fired_ = true;
  firedAt_ = captureCount;
  latestCapture_ = captureCount;
  return true;
}

void SonyStillCollector::noteStillCaptured(std::int64_t captureCount) {
  if (!active_ || !fired_) return;
  latestCapture_ = captureCount;
  evaluate();
}

void SonyStillCollector::beginStillTransfer() {
  if (active_ && fired_) ++pendingTransfers_;
}

void SonyStillCollector::endStillTransfer() {
  if (!active_ || !fired_) return;
  if (pendingTransfers_ > 0) --pendingTransfers_;
  evaluate();
}

void SonyStillCollector::addStillCandidate(std::uint32_t handle, std::vector<std::uint8_t> jpeg,
                                           std::optional<std::string> captureDate, std::optional<std::string> fileName,
                                           std::optional<std::uint16_t> format) {
  if (!active_ || !fired_) return;
  const bool repeated = std::any_of(candidates_.begin(), candidates_.end(), [&](const StillCandidate& c) {
    return c.handle == handle && c.jpeg == jpeg && c.format == format && c.fileName == fileName &&
           c.captureDate == captureDate;
  });
  if (repeated) return;
  candidates_.push_back({std::move(captureDate), std::move(fileName), handle, std::move(jpeg), format});
  evaluate();
}

void SonyStillCollector::noteInvalidStill() {
  if (!active_ || !fired_) return;
  ++invalidObjects_;
  evaluate();
}

void SonyStillCollector::completeStillCollection(StillCollectionResult result) {
  if (completion_ == 0 || completed_) return;
  active_ = false;
  armed_ = false;
  completed_ = true;
  result_ = std::move(result);
  if (listener_) listener_(completion_);
}

void SonyStillCollector::fail(StillCollectionFailure failure) {
  StillCollectionResult result;
  result.failure = failure;
  completeStillCollection(std::move(result));
}

void SonyStillCollector::evaluate() {
  if (!active_ || !fired_ || pendingTransfers_ != 0 || !firedAt_ || !latestCapture_) return;
  const std::int64_t d = *latestCapture_ - *firedAt_;
  if (d > 1) return fail(StillCollectionFailure::multipleCaptures);
  if (d != 1) return;
  const std::size_t total = candidates_.size() + static_cast<std::size_t>(invalidObjects_);
  std::vector<const StillCandidate*> jpegs;
  for (const StillCandidate& c : candidates_) {
    if (c.format == kPtpFormatExifJpeg) jpegs.push_back(&c);
  }
  const bool everyFormat =
      std::all_of(candidates_.begin(), candidates_.end(), [](const StillCandidate& c) { return c.format.has_value(); });
  const bool pair = total > 1 && invalidObjects_ == 0 && jpegs.size() == 1 && everyFormat && isSameCapture(candidates_);
  if (total > 1 && !pair) return fail(StillCollectionFailure::multipleThumbnails);
  if (total == 0) return;
  if (invalidObjects_ == 1) return fail(StillCollectionFailure::invalidJpeg);
  const StillCandidate& chosen = jpegs.size() == 1 ? *jpegs.front() : candidates_.front();
  StillCollectionResult result;
  result.jpeg = chosen.jpeg;
  result.handle = chosen.handle;
  result.captureCount = *latestCapture_;
  completeStillCollection(std::move(result));
}

std::optional<std::vector<std::uint8_t>> extractJpeg(const std::vector<std::uint8_t>& bytes) {
  for (std::size_t i = 0; i + 1 < bytes.size(); ++i) {
    if (bytes[i] != 0xFF || bytes[i + 1] != 0xD8) continue;
    for (std::size_t k = i + 1; k + 1 < bytes.size(); ++k) {
      if (bytes[k] == 0xFF && bytes[k + 1] == 0xD9) {
        return std::vector<std::uint8_t>(bytes.begin() + static_cast<std::ptrdiff_t>(i),
                                         bytes.begin() + static_cast<std::ptrdiff_t>(k + 2));
      }
    }
    return std::nullopt;
  }
  return std::nullopt;
}

bool isSameCapture(const std::vector<StillCandidate>& candidates) {
  std::optional<std::string> stem;
  std::optional<std::string> date;
  for (const StillCandidate& c : candidates) {
    if (!c.fileName) return false;
    const std::string name = lowered(trimmed(*c.fileName));
    if (name.empty()) return false;
    const auto dot = name.find('.');
    const std::string own = (dot != std::string::npos && dot != 0) ? name.substr(0, dot) : name;
    if (stem && *stem != own) return false;
    stem = own;
    const std::string ownDate = c.captureDate ? trimmed(*c.captureDate) : std::string();
    if (!ownDate.empty()) {
      if (date && *date != ownDate) return false;
      date = ownDate;
    }
  }
  return true;
}

}  // namespace orvane::camera
