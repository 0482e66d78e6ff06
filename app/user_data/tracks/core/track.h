#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace orvane::user_data {

// How a sample's altitude is measured.
enum class KmlAltitudeMode { clampToGround, relativeToGround, absolute };

// One sample of a track. Its stored JSON form uses the keys "lat", "lon",
// "altMode", "alt", "utc", "hdg", "gimbalHdg", "gimbalPitch", "spd", "seg".
struct KmlPoint {
  double latitude = 0;   // degrees, WGS-84
  double longitude = 0;  // degrees, WGS-84
  KmlAltitudeMode altitudeMode = KmlAltitudeMode::clampToGround;
  // Metres: above sea level (absolute), above the ground or the take-off
  // point (relativeToGround); ignored when clamped to the ground.
  std::optional<double> altitude{};
  std::optional<std::int64_t> time{};  // ms since the epoch, UTC
  std::optional<double> hdg{};          // heading of travel, degrees 0..<360
  std::optional<double> gimbalHdg{};    // camera gimbal heading, degrees 0..<360
  std::optional<double> gimbalPitch{};  // camera gimbal downward pitch, degrees 0..180
  // Speed: km/h where a reader converts it, else the file's own value.
  std::optional<double> spd{};
  bool seg = false;  // the first sample of a further segment of the track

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
  bool isRegion = false;  // an area: a region model and no line
  // A region track: the lower-case hexadecimal MD5 of its region model text.
  std::optional<std::string> regionDigest{};
  std::optional<std::int64_t> regionFillColor{};  // ARGB
  std::optional<std::int64_t> lineColor{};        // ARGB
  std::vector<KmlPoint> samples{};

  friend bool operator==(const Track&, const Track&) = default;
};

}  // namespace orvane::user_data
