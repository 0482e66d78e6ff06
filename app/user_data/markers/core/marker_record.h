#pragma once

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "common/geo/geo_point.h"

namespace orvane::user_data {

// What a marker stands for. Null in a record means "derived"
// (effectivePlacePurpose).
enum class MarkerPlacePurpose { cameraSpot, model, general };

// The code text of a purpose ("cameraSpot", "model", "general").
std::string_view markerPlacePurposeCode(MarkerPlacePurpose purpose);
// The purpose of a code text; none for anything but one of the exact codes.
std::optional<MarkerPlacePurpose> markerPlacePurposeFromCode(std::string_view code);

// One planned shot of a marker.
struct MarkerShot {
  std::string id;
  std::string name;
  std::string subject;
  std::vector<std::string> pictures;
  std::optional<std::string> cover;  // the picture shown first
  std::optional<double> focalLengthMm;
  std::optional<double> focalLengthMinMm;
  std::optional<double> focalLengthMaxMm;
  std::optional<double> directionDegrees;
  std::string frameFormat;
  std::string notes;
  std::optional<double> captureLatW;  // WGS-84 degrees of the camera stand
  std::optional<double> captureLngW;
  std::optional<double> standOffsetMeters;
  nlohmann::ordered_json extra = nlohmann::ordered_json::object();  // unknown keys, kept and written back
};

// The user's own map marker: the one in-memory form of a marker. Lengths are
// metres, angles degrees, the position WGS-84.
struct MarkerRecord {
  common::GeoPoint position;
  std::optional<std::string> sid;  // the stored item's sid, or a published marker's object id
  std::string title;
  int icon = 0;
  std::optional<double> height;
  std::optional<double> bottomHeight = 0.0;  // from the ground, or from sea level when fromSeaLevel
  std::optional<double> width;
  std::optional<double> depth;
  bool fromSeaLevel = false;
  std::optional<std::string> model;  // model script, OBJ text (modelImported) or "kml_" references
  bool modelImported = false;
  std::optional<std::string> modelTexture;
  double modelRotate = 0.0;  // about the vertical axis
  bool modelSkipOrigin = false;
  bool showNameOnMap = false;
  bool showInViewfinder = false;
  bool viewfinderVisibilityManuallySet = false;
  bool showNameInViewfinder = false;
  bool showGroundContour = false;
  std::vector<std::string> tags;
  std::vector<std::string> pictures;  // file names in the marker pictures folder
  int scenic = 0;
  int photographic = 0;
  int roadDifficulty = 0;
  int trailDifficulty = 0;
  int protection = 0;
  int permit = 0;  // 0 means not rated, for each of the six ratings
  std::string description;
  std::optional<MarkerPlacePurpose> placePurpose;
  std::vector<MarkerShot> shots;
  std::set<std::string> explicitRatings;  // rating attribute names (or "r1".."r6") given explicitly
  bool ratingsExplicit = false;
  nlohmann::ordered_json extra = nlohmann::ordered_json::object();  // every key the JSON form does not know

  // The six ratings in attribute order (scenic, photographic, road, trail,
  // protection, permit).
  std::vector<int> ratings() const;
  int& rating(int position);
};

// The fields of newMarkerRecord; each defaults as in MarkerRecord. Without
// explicitRatings the set names each of the six ratings that is not 0.
struct NewMarkerFields {
  std::optional<std::string> sid;
  std::string title;
  int icon = 0;
  std::optional<double> height;
  std::optional<double> bottomHeight = 0.0;
  std::optional<double> width;
  std::optional<double> depth;
  bool fromSeaLevel = false;
  std::optional<std::string> model;
  bool modelImported = false;
  std::optional<std::string> modelTexture;
  double modelRotate = 0.0;
  bool modelSkipOrigin = false;
  bool showNameOnMap = false;
  bool showInViewfinder = false;
  bool showNameInViewfinder = false;
  bool showGroundContour = false;
  std::vector<std::string> tags;
  std::vector<std::string> pictures;
  int scenic = 0;
  int photographic = 0;
  int roadDifficulty = 0;
  int trailDifficulty = 0;
  int protection = 0;
  int permit = 0;
  std::string description;
  std::optional<MarkerPlacePurpose> placePurpose;
  std::vector<MarkerShot> shots;
  std::optional<std::set<std::string>> explicitRatings;
  bool ratingsExplicit = false;
  nlohmann::ordered_json extra = nlohmann::ordered_json::object();
};

// A record at `position` with the given fields (designated initialisers name
// them); viewfinderVisibilityManuallySet starts false.
MarkerRecord newMarkerRecord(const common::GeoPoint& position, NewMarkerFields fields = {});

// Overwrites every field of `target` with the source's except sid and
// modelTexture; lists, set, shots (through their JSON) and extra as new copies.
void copyMarkerFields(MarkerRecord& target, const MarkerRecord& source);

}  // namespace orvane::user_data
