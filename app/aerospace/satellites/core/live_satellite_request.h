#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "aerospace/satellites/core/ground_track_segments.h"
#include "aerospace/satellites/core/lat_lng_pair.h"

namespace orvane::aerospace {

// A satellite the live layer shows: its label and the three lines of its
// element set (name, line 1, line 2) joined by "\n".
struct LiveSatelliteInput {
  std::string label;
  std::string elementSetText;
  friend bool operator==(const LiveSatelliteInput&, const LiveSatelliteInput&) = default;
};

// What the layer's background computation receives: plain texts and the
// planning instant (milliseconds since 1970, UTC).
struct LiveSatelliteRequest {
  std::vector<LiveSatelliteInput> inputs;
  std::int64_t instantMillis = 0;
};

// One satellite as the layer draws it.
struct LiveSatelliteResult {
  std::string label;
  LatLngPair position{};  // sub-satellite point at the instant
  std::vector<GroundTrackPiece> groundTrack;
  // The transit zones' centre lines and outlines; none without such a path.
  std::optional<std::vector<LatLngPair>> sunCentreLine;
  std::optional<std::vector<LatLngPair>> sunOutline;
  std::optional<std::vector<LatLngPair>> moonCentreLine;
  std::optional<std::vector<LatLngPair>> moonOutline;
};

}  // namespace orvane::aerospace
