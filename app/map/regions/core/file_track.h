#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace orvane::map {

// One point of a track read from a file.
struct FileTrackPoint {
  double latitude = 0;   // degrees, WGS-84
  double longitude = 0;  // degrees, WGS-84
  std::optional<double> altitude{};    // metres
  std::optional<std::int64_t> time{};  // ms since the epoch, UTC

  friend bool operator==(const FileTrackPoint&, const FileTrackPoint&) = default;
};

// A track read from a KML or GPX file: a line of points, or, for a region
// track, no points and the region set's compact text. Tracks from files are
// trails; their times are absolute when every point carries one.
struct FileTrack {
  std::string title{};
  std::vector<FileTrackPoint> points{};
  std::optional<std::string> regionData{};
  std::string source{};  // the file name it came from

  bool isTimed() const;

  friend bool operator==(const FileTrack&, const FileTrack&) = default;
};

// The file name without its last extension (the match of "\.[^.]+$"
// removed): "trip.2024.gpx" gives "trip.2024".
std::string fileTitleOf(const std::string& fileName);

}  // namespace orvane::map
