#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "common/geo/geo_point.h"

namespace orvane::common::inline markers {

// What a staff update writes of a local marker to its shared copy. Lengths in
// metres.
struct MarkerPublishSnapshot {
  GeoPoint position;
  std::string title;
  int iconId = 0;
  std::optional<double> height;
  std::optional<double> bottomHeight;  // of the model's bottom above the ground or sea level
  std::optional<double> width;
  bool fromSeaLevel = false;
  std::optional<std::string> model;  // an OBJ text or a model script
  bool modelImported = false;        // the model is an imported OBJ rather than a script
  double modelRotate = 0;            // degrees
  bool modelSkipOrigin = false;
  std::optional<std::string> modelTexture;  // file name of the model's texture image
  std::vector<std::string> tags;
  std::array<int, 6> ratings{};  // r1 to r6
  std::string description;
  bool showInViewfinder = false;
};

// The "Model" object linked to a shared marker.
struct PublishedModelRef {
  std::string objectId;
  bool reused = false;  // an existing object was taken rather than a new one created
  bool operator==(const PublishedModelRef&) const = default;
};

}  // namespace orvane::common::markers
