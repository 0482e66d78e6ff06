#pragma once

#include <QByteArray>
#include <nlohmann/json.hpp>
#include <vector>

#include "planning/measure/core/measure_line.h"

namespace orvane::planning {

// True when the bytes hold a picture the photo view can decode; the pages
// turn a file that is none away before the editor opens on it.
bool isDecodablePhoto(const QByteArray& bytes);

// A line that measures something: any but the reference.
bool hasMeasuredLine(const MeasureLineSet& set);

// The lines in their stored form, one JSON object each.
std::vector<nlohmann::json> linesToJsonList(const MeasureLineSet& set);

}  // namespace orvane::planning
