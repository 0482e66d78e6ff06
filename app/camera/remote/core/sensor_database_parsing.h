#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "common/settings/core/camera_sensor_spec.h"

namespace orvane::camera {

using common::SensorSpec;

// A list of camera bodies that no one changes once it is made.
using SensorSpecList = std::shared_ptr<const std::vector<SensorSpec>>;

// The fields of one CSV line: commas outside double quotes split them, the
// quotes themselves are dropped (a doubled quote leaves nothing), and the text
// after the last comma is the last field (so "a," gives "a" and "").
std::vector<std::string> splitCsvLine(std::string_view line);

// A line of the sensor-size CSV that gave no body, and why.
struct SkippedCsvLine {
  std::size_t lineNumber = 0;  // 1 is the header
  std::string reason;
};

struct SensorCsvParse {
  std::vector<SensorSpec> specs;       // in file order, repeats kept
  std::vector<SkippedCsvLine> skipped;  // malformed lines, in file order
};

// The bodies of the open sensor-size CSV: the first line is a header; each
// further non-blank line needs more than 9 fields: maker (field 1), model (2),
// sensor width and height in mm (4, 5), both numbers above 0; with 14 fields or
// more, fields 6 and 7 (pixels across and down) give the megapixels when both
// are above 0. Fields are trimmed; fields 0 and 3 are not read.
SensorCsvParse parseSensorCsv(std::string_view text);

// One result object of the backend's camera table: a body when "maker" and
// "model" are texts that are not blank (trimmed), and "widthMm" and "heightMm"
// are numbers or numeric texts above 0; "megapixels" (number or numeric text) is
// kept only when above 0. None for anything else.
std::optional<SensorSpec> parseBackendSensor(const nlohmann::json& value);

// The first body of each key (maker|model, trimmed and lower-cased), in order.
SensorSpecList dedupeSensors(const std::vector<SensorSpec>& specs);

}  // namespace orvane::camera
