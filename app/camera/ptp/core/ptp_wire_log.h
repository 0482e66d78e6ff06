#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "camera/core/camera_brand.h"
#include "camera/remote/core/shot_frame_record.h"

namespace orvane::camera {

// The failed and the routine transaction kinds of the log, each one finished
// text line.
struct WireFailureSummary {
  std::vector<std::string> failures;
  std::vector<std::string> routine;
};

// The bounded in-memory journal of what passed between the application and
// a camera: requests ("tx"), replies ("rx"), events ("evt"), remarks ("note")
// and shot timings ("FRAME"). Every line has one shape:
// "+" offset-in-ms (width 7) "ms " direction (width 4) " " text, then, for a
// non-empty byte block, " [nB] " and up to 96 bytes in hex (" …" beyond).
// Only the camera report reads it back. UI loop only.
class PtpWireLog {
 public:
  // Wall-clock time since the epoch.
  using Clock = std::function<std::chrono::microseconds()>;

  static constexpr std::size_t kMaxEntries = 4000;
  static constexpr std::size_t kMaxBlockBytes = 96;

  // The one log of the process, created empty on first use.
  static PtpWireLog& instance();

  explicit PtpWireLog(Clock clock = {});

  // Appends one line; the first line since creation or clear fixes the
  // start time. Past kMaxEntries the oldest lines go in one step.
  void log(std::string_view direction, std::string_view text, std::span<const std::uint8_t> block = {});
  // Empties the log; the next line starts again at 0 ms.
  void clear();

  const std::deque<std::string>& entries() const { return entries_; }

  // The vendor table that names operations in the failure summary; only the
  // camera report sets it.
  std::optional<CameraBrand> namingBrand() const { return namingBrand_; }
  void setNamingBrand(std::optional<CameraBrand> brand) { namingBrand_ = brand; }

  // The header, a line break, "--- n wire entries ---" and every line, UTF-8.
  std::string exportText(std::string_view header) const;
  // The refused transactions, by kind, most frequent first.
  WireFailureSummary summarizeFailures() const;
  // The failure summary as report lines (each ending in a line break).
  void writeFailureSummary(std::string& report) const;

  void setClock(Clock clock);

 private:
  Clock clock_;
  std::deque<std::string> entries_;
  std::optional<std::chrono::microseconds> startTime_;
  std::optional<CameraBrand> namingBrand_;
};

// The same operations on the process's log.
void logWireEntry(std::string_view direction, std::string_view text, std::span<const std::uint8_t> block = {});
void clearWireLog();
std::string exportWireLog(std::string_view header);
WireFailureSummary summarizeWireFailures();
void writeFailureSummary(std::string& report);

// One "FRAME" line: "#n label | wrote … | press …ms hold …ms applied …ms
// landed …ms | confirmed" (or "NOT CONFIRMED").
void logShotTiming(std::int64_t shotNumber, std::string_view label, std::string_view written, std::int64_t pressMs,
                   std::int64_t holdMs, std::int64_t appliedMs, std::int64_t landedMs, bool confirmed);
// logShotTiming with the fields of one shot's record (its capture count is
// not written).
void logShotFrame(const ShotFrameRecord& record, bool confirmed);

}  // namespace orvane::camera
