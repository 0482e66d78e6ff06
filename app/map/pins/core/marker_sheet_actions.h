#pragma once

#include <string>
#include <vector>

namespace orvane::map {

// The actions of a single marker's sheet, in their order on the action bar.
enum class MarkerSheetAction { pinCamera, pinScene, review, override, edit, model, move, copy, selectAll, publish, remove };

// What decides which actions a marker's sheet offers.
struct MarkerSheetFacts {
  int iconId = 0;
  bool hasSid = false;
  bool onlineMarker = false;
  bool canReview = false;
  bool canOverride = false;
  // The camera or scene pin already lies within 1 m of the marker.
  bool cameraPinAtMarker = false;
  bool scenePinAtMarker = false;
};

// The actions in bar order: "Pin camera" for a camera-kind marker and "Pin
// scene" for a scene-kind one (each left out when that pin lies at the
// marker), review and override when the sheet offers them, Edit, the model
// action, Move with a sid, Copy, Select all and Publish for a stored marker
// of the user's (a sid, not online), Delete with a sid.
std::vector<MarkerSheetAction> markerSheetActions(const MarkerSheetFacts& facts);

// Whether a marker's model text places a 3D model: not empty and not a KML
// line or circle ("kml_line ", "kml_circle ").
bool hasPlacedModel(const std::string& modelText);

}  // namespace orvane::map
