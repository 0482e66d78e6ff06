#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace orvane::aerospace {

// A point as [latitude, longitude], degrees.
using LatLngPair = std::array<double, 2>;

// One stretch of a ground track: its points and whether the satellite shines
// in a dark sky along it.
struct GroundTrackSegment {
  std::vector<LatLngPair> points;
  bool bright = false;
  friend bool operator==(const GroundTrackSegment&, const GroundTrackSegment&) = default;
};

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
  std::vector<GroundTrackSegment> groundTrack;
  // The transit zones' centre lines and outlines; none without such a path.
  std::optional<std::vector<LatLngPair>> sunCentreLine;
  std::optional<std::vector<LatLngPair>> sunOutline;
  std::optional<std::vector<LatLngPair>> moonCentreLine;
  std::optional<std::vector<LatLngPair>> moonOutline;
};

}  // namespace orvane::aerospace
