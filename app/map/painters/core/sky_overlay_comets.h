#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvane::map {

// One comet to mark over the camera picture.
struct CometMarker {
  std::string name;
  double azimuth = 0;   // degrees
  double altitude = 0;  // degrees
  bool aboveHorizon = false;
  double distance = 0;  // geocentric, AU
};

// Which comets the camera sky overlay shows: none, the selected one, or the
// bright comets of the cached list.
enum class CometOverlayMode { off, selected, all };
std::string_view cometOverlayModeName(CometOverlayMode mode);
// The mode of a stored name ("off", "selected", "all"); none for another text.
std::optional<CometOverlayMode> cometOverlayModeFromName(std::string_view name);

// The markers one drawing pass paints: above the horizon with
// minDistance <= distance < maxDistance, farthest first (the nearest on top).
std::vector<CometMarker> cometsForPass(std::vector<CometMarker> markers, double minDistance = 0,
                                       double maxDistance = std::numeric_limits<double>::infinity());

// The magnitude limit of the comets the overlay lists.
inline constexpr double kCometMagnitudeLimit = 12;
// How long a fetched comet list stays fresh.
inline constexpr std::int64_t kCometListFreshMs = 6LL * 3600 * 1000;

// Whether a fetch of the comet list should start: never while one runs;
// not while a list fetched less than 6 hours before `nowMs` is cached.
bool cometListNeedsFetch(bool fetchRunning, std::optional<std::int64_t> fetchedAtMs, std::int64_t nowMs);

}  // namespace orvane::map
