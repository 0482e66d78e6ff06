#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/geo/geo_point.h"

namespace orvane::user_data {

// Readers of a stored plan document. The document comes from the user-data
// store, other devices and shared files, so every key is optional and read
// leniently: a value that does not read counts as absent, and the reader
// names it in PlanDocument::problems so the opening can log what it skipped.

// A number, or a trimmed text that is one, else the text's first
// "[-+]?\d+(?:\.\d+)?"; none otherwise.
std::optional<double> readPlanNumber(const nlohmann::json& value);

// A length in metres: a number, or a text's first number, taken as feet
// (x 0.3048) when the text holds "ft", "feet" or "'" (any case), else metres.
std::optional<double> readPlanLength(const nlohmann::json& value);

// The WGS-84 point of the keys wLat/wLng when both read as numbers and are not
// both 0, else the display-datum pair lat/lng (same rule) converted from
// GCJ-02; none otherwise.
std::optional<common::GeoPoint> readPlanPoint(const nlohmann::json& map, const char* wLat, const char* wLng,
                                              const char* lat, const char* lng);

// An old plan's tide site line: the trimmed text with the point of its
// tab-separated fields 5 (latitude) and 4 (longitude, counted from 0,
// trimmed) when there are at least 9 fields and both are in range.
struct LegacyTideSite {
  std::string text;
  common::GeoPoint point;
  friend bool operator==(const LegacyTideSite&, const LegacyTideSite&) = default;
};
std::optional<LegacyTideSite> readLegacyTideSite(const nlohmann::json& value);

// The tide station record of "tideStation".
struct TideStationRecord {
  std::string id;
  std::string provider;
  std::optional<double> latitude;
  std::optional<double> longitude;
  std::string name;
  friend bool operator==(const TideStationRecord&, const TideStationRecord&) = default;
};
// A record when the value is an object with a non-empty "id" and a "provider"
// naming a known tide provider; none otherwise.
std::optional<TideStationRecord> readTideStationRecord(const nlohmann::json& value);

// What the opening of a plan applies, read from its "map", "tools" and
// "ephemeris" sections. Lengths in metres, angles in degrees, times in
// milliseconds since the epoch.
struct PlanDocument {
  // map
  std::optional<common::GeoPoint> mapTarget;
  std::optional<double> mapZoom;
  std::optional<double> mapBearing;
  std::optional<double> mapTilt;
  // tools
  std::optional<common::GeoPoint> cameraPoint;
  std::optional<common::GeoPoint> scenePoint;
  std::optional<double> cameraHeightAdjustment;
  double cameraSurfaceHeight = 0;
  std::optional<double> sceneHeight;  // "sceneHeight", else the ephemeris "subjectHeight"
  std::optional<bool> cameraOrientation;  // true: portrait
  std::optional<double> cameraGroundElevation;
  std::optional<double> sceneGroundElevation;
  std::optional<double> centerBearing;
  std::optional<double> centerElevation;
  std::optional<TideStationRecord> tideStation;
  std::optional<double> focalLength;
  std::optional<double> horizontalAngleOfView;
  std::optional<double> focalSensorWidth;
  std::optional<double> focalSensorHeight;
  std::optional<double> aperture;
  std::optional<double> shutter;
  std::optional<std::int64_t> iso;
  // ephemeris
  std::optional<LegacyTideSite> legacyTideSite;
  bool autoUpdateTime = false;
  std::optional<std::int64_t> currentTime;  // only when at least 1
  // The three sections as stored (empty objects when absent or not objects).
  nlohmann::json map = nlohmann::json::object();
  nlohmann::json tools = nlohmann::json::object();
  nlohmann::json ephemeris = nlohmann::json::object();
  // Present values that did not read, as "<section>.<key>: <what was wrong>".
  std::vector<std::string> problems;

  bool hasMapCamera() const { return mapTarget || mapZoom || mapBearing || mapTilt; }
};

// Reads a plan document; a value that is not a JSON object reads as an empty
// plan with one problem naming the document.
PlanDocument readPlanDocument(const nlohmann::json& document);

// The same from the stored text; text that does not decode is an empty plan
// with a problem.
PlanDocument readPlanDocumentText(std::string_view text);

}  // namespace orvane::user_data
