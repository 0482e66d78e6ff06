#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace orvane::user_data {

// How a sample's altitude is measured.
enum class KmlAltitudeMode { clampToGround, relativeToGround, absolute };

// One sample of a track.
struct KmlPoint {
  double latitude = 0;   // degrees, WGS-84
  double longitude = 0;  // degrees, WGS-84
  KmlAltitudeMode altitudeMode = KmlAltitudeMode::clampToGround;
  std::optional<double> altitude{};    // metres
  std::optional<std::int64_t> time{};  // ms since the epoch, UTC
  std::optional<double> x{};
  std::optional<double> y{};
  bool flag = false;

  friend bool operator==(const KmlPoint&, const KmlPoint&) = default;
};

// What moved along a track.
enum class TrackKind { flight, rocket, trail };
// How the track's times are read.
enum class TrackTimeMode { absolute, relative, none };

// A stored user track with its samples.
struct Track {
  std::string id{};
  std::string title{};
  std::optional<std::string> subtitle{};
  TrackKind kind = TrackKind::flight;
  std::optional<std::int64_t> stage{};
  std::optional<double> separationSeconds{};
  TrackTimeMode timeMode = TrackTimeMode::absolute;
  std::int64_t recordedStart = 0;  // ms since the epoch, UTC
  std::int64_t recordedEnd = 0;    // ms since the epoch, UTC
  std::optional<std::int64_t> overrideStart{};        // ms since the epoch, UTC
  std::optional<std::int64_t> durationMicroseconds{};
  std::optional<std::string> type{};
  std::optional<double> length{};
  bool visible = false;
  std::int64_t sampleCount = 0;
  std::int64_t importedAt = 0;  // ms since the epoch, UTC
  std::optional<std::string> source{};
  bool readOnly = false;
  // A region track: the lower-case hexadecimal MD5 of its region model text.
  std::optional<std::string> regionDigest{};
  std::optional<std::int64_t> regionFillColor{};
  std::vector<KmlPoint> samples{};

  friend bool operator==(const Track&, const Track&) = default;
};

}  // namespace orvane::user_data
