#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "common/geo/geo_point.h"

namespace orvane::user_data {

// A marker as the selection sheets edit it: its sid (empty for a marker that
// is not stored, such as a shared one not yet copied) and its JSON document,
// whose keys are kept as they are; the readers below accept the older forms.
struct StoredMarkerDocument {
  std::string sid;
  nlohmann::json data = nlohmann::json::object();
  // The user switched showInViewfinder themselves (in memory only).
  bool showInViewfinderChosen = false;

  // The WGS-84 position: "latW"/"lngW", else "lat"/"lng" in the display datum.
  std::optional<common::GeoPoint> position() const;
  // Writes the position in both datums (6 decimals).
  void setPosition(const common::GeoPoint& point);

  // "title" as stored, "" when there is none.
  std::string title() const;
  void setTitle(const std::string& title);
  // "icon" as a whole number, 0 when missing or not a number.
  int iconId() const;
  // "model" as text, "" when missing.
  std::string modelText() const;
  // "modelRotate" in degrees, 0 when missing.
  double modelRotate() const;
  void setModelRotate(double degrees);
  // "height" and "bottomHeight" (else "heightAbove"), metres; none when missing.
  std::optional<double> height() const;
  std::optional<double> bottomHeight() const;
  // "fromSeaLevel" as a truth value.
  bool fromSeaLevel() const;

  // The three display flags, read with their older keys; written under both.
  bool showNameOnMap() const;
  bool showInViewfinder() const;
  bool showNameInViewfinder() const;
  void setShowNameOnMap(bool on);
  void setShowInViewfinder(bool on);
  void setShowNameInViewfinder(bool on);

  // A string field of the document's extra map ("parseObjectId", ...) or flag.
  bool extraFlag(const char* key) const;
};

}  // namespace orvane::user_data
