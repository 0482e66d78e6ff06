/*
 * Works out the legend's widths, colours, keys and texts from plain values, touching no widget and
 * keeping no state between calls. The functions stand apart from one another: callers pass in
 * measured sizes, heights or log entries and get back a finished value to show or compare.
 */
#include "map/legend/core/legend_rules.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <set>

namespace orvane::map {

std::vector<std::size_t> firstOfEachKey(const std::vector<std::string>& keys) {
  // The views point into `keys`, which outlives the set, so no string is copied.
  std::set<std::string_view> seen;
  std::vector<std::size_t> kept;
  for (std::size_t i = 0; i < keys.size(); ++i) {
    if (seen.insert(keys[i]).second) kept.push_back(i);
  }
  return kept;
}

double legendPanelMaxWidth(double availableWidth, double windowWidth, double horizontalInsets) {
  // The floor is applied last and so wins over both limits: 100 px available still gives 120,
  // while 400 available in a 360 px window with insets of 20 gives 270.
  return std::max(120.0, std::min(availableWidth, windowWidth - horizontalInsets - 70));
}

std::pair<double, double> gradientLabelWidths(double rowWidth, double labelWidth, double endLabelWidth) {
  // 16 for the sample box, 18 for the gaps around the bar, 36 for the bar's least width.
  const double space = std::max(0.0, rowWidth - 16 - 18 - 36);
  if (labelWidth + endLabelWidth <= space) return {labelWidth, endLabelWidth};
  const double half = space / 2;
  if (labelWidth <= endLabelWidth) {
    // A row of 200 leaves a space of 130 and a half of 65: widths 40 and 120 become 40 and 90,
    // widths 100 and 120 become 65 each.
    const double start = std::min(labelWidth, half);
    return {start, space - start};
  }
  const double end = std::min(endLabelWidth, half);
  return {space - end, end};
}

bool isCameraHeightUnusual(double cameraHeightM, double surfaceHeightM) {
  const double tripod = cameraHeightM - surfaceHeightM;
  return tripod > 2 || tripod < 0;
}

std::uint32_t clearanceRampColour(double t) {
  const double hue = t > 0 ? 30 + 114 * std::min(t, 1.0) : 0;
  // HSV with full saturation and value.
  const double h = std::fmod(hue, 360.0) / 60;
  const double x = 1 - std::abs(std::fmod(h, 2.0) - 1);
  double r = 0, g = 0, b = 0;
  switch (static_cast<int>(h)) {
    case 0: r = 1, g = x; break;
    case 1: r = x, g = 1; break;
    case 2: g = 1, b = x; break;
    case 3: g = x, b = 1; break;
    case 4: r = x, b = 1; break;
    default: r = 1, b = x; break;
  }
  const auto byte = [](double v) { return static_cast<std::uint32_t>(std::lround(v * 255)); };
  // At t = 1 the hue is 144, so h is 2.4 and x is 0.4: green 255 and blue 102 give 0xFF00FF66.
  return 0xFF000000u | byte(r) << 16 | byte(g) << 8 | byte(b);
}

std::string skyBrightnessPlaceKey(double latitude, double longitude) {
  // Rounding to thousandths lets near places share a key: 47.1234 and 8.5678 give "47123:8568".
  return std::to_string(std::lround(latitude * 1000)) + ":" + std::to_string(std::lround(longitude * 1000));
}

FeedStatus aircraftFeedStatus(const std::vector<FeedRequestEntry>& log, bool snapshotLoading) {
  if (log.empty() || snapshotLoading) return {.kind = FeedStatusKind::loading, .latencyMs = std::nullopt};
  const FeedRequestEntry& newest = log.back();
  if (newest.ok) {
    FeedStatus status{.kind = FeedStatusKind::ok, .latencyMs = std::nullopt};
    // The limit is tested before rounding, so 0.6 ms shows no latency although it would round to
    // 1.
    if (newest.latencyMs >= 1) status.latencyMs = std::lround(newest.latencyMs);
    return status;
  }
  std::string error = newest.error;
  std::transform(error.begin(), error.end(), error.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  for (std::string_view word : {"block", "cloudflare", "429", "rate", "non-json"}) {
    if (error.find(word) != std::string::npos) return {.kind = FeedStatusKind::blocked, .latencyMs = std::nullopt};
  }
  return {.kind = FeedStatusKind::error, .latencyMs = std::nullopt};
}

std::string cloudBaseHeightText(double metres, bool usUnits) {
  if (usUnits) return std::to_string(std::lround(metres * 3.28084)) + " ft";
  return std::to_string(std::lround(metres)) + " m";
}

}  // namespace orvane::map
