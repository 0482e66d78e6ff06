#pragma once

#include <optional>
#include <string>

#include "common/settings/core/sensor_type.h"

namespace orvane::common::inline settings {

// A camera body as the planners see it: its sensor size drives angles of view,
// focal-length conversions between bodies, the circle of confusion, the crop
// factor and file-size estimates. A body of the sensor database is the same
// value with its maker set and the model as its name (`SensorSpec`).
struct CameraSensor {
  std::string name;                       // display name; the model for a database body; empty when none was stored
  std::optional<std::string> maker;       // maker of the body
  double widthMm = 0;                     // sensor width (the long side), mm
  double heightMm = 0;                    // sensor height, mm
  std::optional<double> megapixels;       // resolution, millions of pixels

  // The size class, from the width alone.
  SensorType sensorType() const { return sensorTypeForWidth(widthMm); }
  // The model name of a database body.
  const std::string& model() const { return name; }
  // The identity of a database body: maker and model trimmed and lower-cased,
  // joined by "|" (an absent maker counts as empty).
  std::string key() const;

  friend bool operator==(const CameraSensor&, const CameraSensor&) = default;
};

// One camera body of the sensor database: maker, model (`name`), sensor size
// and megapixels.
using SensorSpec = CameraSensor;

// A database body; megapixels that are not above 0 are kept as none.
SensorSpec makeSensorSpec(std::string maker, std::string model, double widthMm, double heightMm,
                          std::optional<double> megapixels);

}  // namespace orvane::common::settings
