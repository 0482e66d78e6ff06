#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace orvane::home {

// Where an approved 3D model of a marker stands: the marker and model ids,
// the position (degrees WGS-84) and the sizes (metres) the backend reports,
// with the model reference as sent.
struct ApprovedModelPlacement {
  std::string markerId;
  std::string modelId;
  double latitude = 0;
  double longitude = 0;
  std::optional<double> height{};
  std::optional<double> width{};
  std::optional<double> heightAbove{};
  std::optional<double> radius{};
  nlohmann::json model = nlohmann::json::object();
};

// Reads the reply of "orvaneApprovedModelForNotification": "markerId",
// "location" with "latitude" and "longitude", the sizes "height", "width",
// "heightAbove" and "radius", and "model" with its "objectId". None when the
// location is missing or not two finite numbers in range, or the model has
// no id; sizes that are not numbers are left out.
std::optional<ApprovedModelPlacement> decodeApprovedModel(const nlohmann::json& reply);

}  // namespace orvane::home
