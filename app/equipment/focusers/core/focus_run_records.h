#pragma once

#include <cstdint>
#include <optional>

namespace orvane::equipment {

// Where a focus run stands.
enum class FocusRunState { idle, sweeping, settling, done, failed };

// One measured position of a focus run.
struct FocusSample {
  std::int64_t position = 0;  // focuser steps
  double sharpness = 0;
  double luma = 0;
  int frames = 0;  // frames measured
  double spread = 0;

  friend bool operator==(const FocusSample&, const FocusSample&) = default;
};

// The sharpness and brightness of one live-view frame of a sample.
struct FocusFrameMeasurement {
  double sharpness = 0;
  double luma = 0;
};

// The pixel window of a live-view frame in which a focus run measures
// sharpness; right and bottom are exclusive.
struct FrameMeasureRegion {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;

  friend bool operator==(const FrameMeasureRegion&, const FrameMeasureRegion&) = default;
};

// How a focus run ended.
enum class FocusRunResultKind {
  busy,
  cancelled,
  conditionsChanged,
  focuser,
  noFrames,
  none,
  notBracketed,
  nothingToMeasure,
};

struct FocusRunResult {
  FocusRunResultKind kind = FocusRunResultKind::none;
  std::optional<std::int64_t> bestPosition;  // focuser steps
  std::optional<double> temperatureCelsius;   // the focuser's reading

  friend bool operator==(const FocusRunResult&, const FocusRunResult&) = default;
};

}  // namespace orvane::equipment
