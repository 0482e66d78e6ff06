#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/l10n/app_localizations.h"
#include "common/settings/camera_sensor.h"

namespace orvane::planning {

using common::CameraSensor;
using common::CaptureFileFormat;
using common::SensorSpec;
using common::SensorType;

// One of the common sensor sizes the camera picker offers above the database bodies.
struct GenericSensorFormat {
  std::string key;        // "full_frame", "aps_c", …; also names its message
  double widthMm = 0;
  double heightMm = 0;
  double megapixels = 0;

  SensorType sensorType() const { return common::sensorTypeForWidth(widthMm); }
};

// The common sensor sizes, full frame first.
const std::vector<GenericSensorFormat>& genericSensorFormats();

// The localised name of a common sensor size by its key; any other key unchanged.
std::string genericFormatName(const common::AppLocalizations& messages, std::string_view key);

// The localised name of a size class ("Full frame", "APS-C", …).
std::string sensorTypeName(const common::AppLocalizations& messages, SensorType type);

// The name of a filter chip of the camera picker by its key ("all", "ff", "apsc",
// "m43", "mf", "one_inch", "apsh", "compact"); any other key unchanged.
std::string sizeClassChipName(const common::AppLocalizations& messages, std::string_view key);

// "24 MP" for whole values, "24.2 MP" otherwise; none for none or values not above 0.
std::optional<std::string> formatMegapixels(std::optional<double> megapixels);

// The one-line description of a camera: its size class when it has a maker, the
// size ("35.9×23.9 mm") and its megapixels, joined by " · ".
std::string formatSensorLabel(const common::AppLocalizations& messages, const CameraSensor& camera);

// The pixel pitch in µm; none without megapixels above 0 or a height above 0.
std::optional<double> pixelPitchUm(const CameraSensor& camera);

// The estimated size (MB) of one frame in `format`: the camera's megapixels (24
// without a camera or megapixels) times the megabytes per megapixel of the format.
double estimateFileSizeMb(const CameraSensor* camera, CaptureFileFormat format);

}  // namespace orvane::planning
