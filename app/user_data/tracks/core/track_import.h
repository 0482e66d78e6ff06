#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "user_data/tracks/core/track.h"

namespace orvane::user_data {

// One track read out of a file, before the track index stores it.
struct ParsedTrack {
  std::optional<std::uint32_t> lineColor{};  // 0xAARRGGBB, from a KML style
  std::optional<std::int64_t> spanStart{};   // ms since the epoch, UTC (KML)
  std::optional<std::int64_t> spanDurationMicroseconds{};
  // JSON text of an area (a KML polygon); a track with one needs no samples.
  std::optional<std::string> regionModel{};
  std::string title{};
  std::vector<KmlPoint> samples{};
  TrackKind kind = TrackKind::trail;
  TrackTimeMode timeMode = TrackTimeMode::none;
  std::optional<std::int64_t> stage{};
  std::optional<double> stageSeparation{};  // seconds after lift-off
  std::optional<std::string> subtitle{};    // e.g. "DJI flight log"

  friend bool operator==(const ParsedTrack&, const ParsedTrack&) = default;
};

// A file a reader cannot use; what() is the message shown to the user with
// the file's name.
class TrackImportError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The rows of a CSV text, each a list of untrimmed cells. Quotes may open
// anywhere in a cell; "" inside quotes is one quote; a row whose cells are
// all blank is dropped.
std::vector<std::vector<std::string>> parseCsvRows(std::string_view text);

// The timed samples in ascending time, then the untimed ones in their order;
// untouched when no sample has a time.
void sortSamplesByTime(std::vector<KmlPoint>& samples);

// Headings completed: a sample without one takes the bearing to the next
// sample at another position, else the last heading before it.
std::vector<KmlPoint> fillMissingHeadings(const std::vector<KmlPoint>& samples);

// Initial great-circle bearing from point 1 to point 2, degrees 0..<360
// (spherical earth).
double sampleBearing(double latitude1, double longitude1, double latitude2, double longitude2);

// base::fileStemOf trimmed, or "Imported track" when that is empty.
std::string importedTrackTitle(std::string_view path);

// rocket, flight (aviation words such as "glider", "drone", "flyover") or trail.
TrackKind classifyTrackKindByName(std::optional<std::string_view> name);

// Not clamped to the ground and above 0 m (no altitude counts as 0).
bool isAirborneSample(const KmlPoint& sample);
// The proposed kind when a sample is airborne (an altitude above 0 not clamped
// to the ground), else trail.
TrackKind inferTrackKind(const std::vector<KmlPoint>& samples, TrackKind proposed);
bool sampleHasTime(const KmlPoint& sample);
// absolute when a sample has a time, else none.
TrackTimeMode timeModeOfSamples(const std::vector<KmlPoint>& samples);

// 1 or 2 from names such as "upper_stage-2.csv" or "booster s1.csv".
std::optional<std::int64_t> stageFromFileName(std::string_view path);

// A cell or field that is a finite decimal number once trimmed (C locale);
// none for anything else, including blanks, trailing characters, NaN and
// infinities.
std::optional<double> parseDecimal(std::string_view text);

}  // namespace orvane::user_data
