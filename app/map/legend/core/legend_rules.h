#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace orvane::map {

// The indexes of the rows to keep: the first row for each key (the row id,
// or its label for a row without id), in order.
std::vector<std::size_t> firstOfEachKey(const std::vector<std::string>& keys);

// The widest the expanded legend panel may be: max(120, min(available,
// window width - horizontal insets - 70)).
double legendPanelMaxWidth(double availableWidth, double windowWidth, double horizontalInsets);

// The widths of a gradient label's start and end texts on a row: both keep
// their measured widths when they fit the space S = max(0, row - 70);
// otherwise the narrower (the start when equal) keeps at most S / 2 and
// the other takes the rest.
std::pair<double, double> gradientLabelWidths(double rowWidth, double labelWidth, double endLabelWidth);

// Whether the tripod height (camera height - surface height, metres) is
// unusual: above 2 m or below 0 m.
bool isCameraHeightUnusual(double cameraHeightM, double surfaceHeightM);

// The sight-line clearance ramp at t: hue 30 + 114 t degrees for t > 0
// (t at most 1), hue 0 for t <= 0, full saturation and value; opaque ARGB.
std::uint32_t clearanceRampColour(double t);

// The place key of a sky-brightness lookup: latitude and longitude times
// 1000, rounded, joined by ":".
std::string skyBrightnessPlaceKey(double latitude, double longitude);

// One entry of the aircraft feed request log, as the legend reads it.
struct FeedRequestEntry {
  bool ok = false;
  double latencyMs = 0;
  std::string error;
};

enum class FeedStatusKind { loading, ok, blocked, error };
struct FeedStatus {
  FeedStatusKind kind = FeedStatusKind::loading;
  // The latency to show after the ok text, when 1 ms or more.
  std::optional<long> latencyMs;
  friend bool operator==(const FeedStatus&, const FeedStatus&) = default;
};

// The status of the newest request: loading when there is none or the
// snapshot is loading; ok with its latency; for a failure, blocked when the
// lower-cased error names "block", "cloudflare", "429", "rate" or "non-json"
// anywhere, else error.
FeedStatus aircraftFeedStatus(const std::vector<FeedRequestEntry>& log, bool snapshotLoading);

// A cloud level's base height as the legend chip shows it: whole metres
// with " m", or under US units the height times 3.28084 rounded with " ft".
std::string cloudBaseHeightText(double metres, bool usUnits);

}  // namespace orvane::map
