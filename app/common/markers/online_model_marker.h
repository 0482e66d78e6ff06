#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/date_time.h"

namespace orvane::common::inline markers {

// A marker of the 3D scene: the user's own markers and those of the backend
// alike. Bottom height, width and height are thousandths of metres (the unit
// backend markers carry them in); the position is WGS-84 degrees.
struct OnlineModelMarker {
  std::string id{};
  std::string name{};
  double latitude = 0;
  double longitude = 0;
  double bottomHeight = 0;  // mm
  bool fromSeaLevel = false;
  bool modelImported = false;
  double modelRotation = 0;  // degrees
  std::string modelId{};     // empty without a model
  std::string modelDigest{};  // compared, never parsed; empty without a model
  std::string modelTexture{};
  std::int64_t modelVersion = 1;
  double width = 0;   // mm
  double height = 0;  // mm
  bool sizeCorrected = false;
  std::int64_t iconId = 0;
  bool showInScene = false;
  bool showName = false;
  std::vector<std::string> tags{};
  std::string description{};
  std::vector<std::optional<std::int64_t>> ratings{};
  std::string author{};
  std::optional<base::DateTime> updatedAt{};
  bool active = true;
  std::optional<std::string> uploadedServer{};
};

}  // namespace orvane::common::markers
