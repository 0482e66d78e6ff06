#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "common/geo/geo_point.h"

namespace orvane::map {

// The ".mrk" file of shared markers: UTF-8 JSON, two-space indented,
// {"map": {"lat", "lng", "zoom", "markers": [entries]}}. "lat"/"lng" is the
// map centre in GCJ-02 (unchanged outside mainland China), 6 decimals, and
// "zoom" 2 decimals; each is left out when the map had none.
inline constexpr const char* kMarkerShareExtension = ".mrk";

// One stored marker as the share entry is built from it.
struct MarkerShareSource {
  std::string rowTitle;                      // the stored row's title
  nlohmann::json data;                       // the marker's values (an object)
  std::optional<common::GeoPoint> position;  // WGS-84; 0, 0 is written when none
  int iconId = 0;
};

// `value` rounded to `decimals`: times 10^decimals, rounded half away from
// zero, divided again.
double roundedTo(double value, int decimals);

// The entry of one marker: "title" (the data's trimmed title, else the row's,
// else empty), "lat"/"lng" (display datum) and "latW"/"lngW" (WGS-84), 6
// decimals, "icon", then only the display flags, sizes, texts, model fields
// and pictures the marker has.
nlohmann::ordered_json markerShareEntry(const MarkerShareSource& source);

// The whole document. `centre` is the map centre in WGS-84.
nlohmann::ordered_json buildMarkerShareDocument(std::optional<common::GeoPoint> centre, std::optional<double> zoom,
                                                std::vector<nlohmann::ordered_json> entries);

// The document as its file holds it.
std::string encodeMarkerShareDocument(const nlohmann::ordered_json& document);

// What a share document is read back as.
struct SharedMarkerEntry {
  std::string title;
  common::GeoPoint position;  // WGS-84
  int iconId = 0;
  nlohmann::ordered_json values;  // the entry as it stood
};
struct MarkerShareDocument {
  std::optional<common::GeoPoint> centre;  // as written (display datum)
  std::optional<double> zoom;
  std::vector<SharedMarkerEntry> markers;
};

class MarkerShareDocumentError : public std::runtime_error {
 public:
  enum class Kind { notJson, notObject, missingMarkers, badEntry };
  MarkerShareDocumentError(Kind kind, const std::string& message) : std::runtime_error(message), kind_(kind) {}
  Kind kind() const { return kind_; }

 private:
  Kind kind_;
};

// Reads a share document; `source` (the file name) heads every error. An
// entry needs a text title, a position (WGS-84 "latW"/"lngW", else
// "lat"/"lng" taken as the display datum) inside the coordinate ranges, an
// integer "icon" when there is one, and its optional fields in their types
// (flags true/false, sizes numbers, texts, tags and pictures lists of texts).
MarkerShareDocument readMarkerShareDocument(std::string_view text, std::string_view source);

}  // namespace orvane::map
