#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "common/geo/geo_point.h"

namespace orvane::user_data {

// How imported marker files (".mrk") and plan documents (".ruv") are taken
// apart before anything is stored. Both are JSON; every key is optional and
// numbers may come as numeric texts.

// A document whose shape cannot be imported; the text says what is wrong.
class PlanImportDocumentError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The marker maps of a decoded document: the elements of a list (each must
// be a map, else PlanImportDocumentError naming its position); for a map the
// list under "markers" of its "map" member when that is a map, else of the
// map itself, and when that is no list the map itself as the one item;
// nothing for any other value.
std::vector<nlohmann::ordered_json> readPlanJsonItems(const nlohmann::ordered_json& decoded);

// The plan entries of a folder document: the maps in its "plans" list that
// hold a "map" map or a "tools" map. Empty for a single plan.
std::vector<nlohmann::ordered_json> readPlanDocuments(const nlohmann::ordered_json& document);

// A number, or a text that is a decimal number once trimmed; none for any
// other value and for a value that is not finite.
std::optional<double> readImportNumber(const nlohmann::ordered_json& value);

// The display-datum position "lat"/"lng" of a marker map after its legacy
// keys are mapped (normalizeMarkerJson); none unless both read as numbers.
std::optional<common::GeoPoint> markerItemPosition(const nlohmann::ordered_json& normalizedItem);

// How many items have a position once their legacy keys are mapped.
int countUsableMarkerItems(const std::vector<nlohmann::ordered_json>& items);

// A plan map with both coordinate pairs of its "map" ("lat"/"lng" display,
// "latW"/"lngW" WGS-84) and of the two points of its "tools": a missing
// display pair is the WGS-84 pair turned to GCJ-02; a missing WGS-84 pair is,
// for a plan without title, the display pair turned from GCJ-02, and for a
// titled plan the display pair as stored, whose display pair then becomes
// its GCJ-02 form. A value without "map" or "tools" maps is returned as it is.
nlohmann::ordered_json normalizePlanDocument(const nlohmann::ordered_json& plan);

// Where a marker file asks the home map to look. Every member may be absent.
struct DocumentView {
  std::optional<common::GeoPoint> centre;  // WGS-84
  std::optional<double> zoom;
  std::optional<double> bearing;
  std::optional<double> tilt;

  bool empty() const { return !centre && !zoom && !bearing && !tilt; }
  friend bool operator==(const DocumentView&, const DocumentView&) = default;
};

// The view of a decoded marker file: its "map" map, else the document when
// it holds a "markers" list. The centre is "lat"/"lng" unless missing or
// (0, 0): of the stored point and its GCJ-02-to-WGS-84 form the one nearer
// the markers' mean position (a tie keeps the stored point), the converted
// point without markers. Zoom above 0 and at most 21, else 16 with a centre.
DocumentView documentView(const nlohmann::ordered_json& decoded);

}  // namespace orvane::user_data
