#pragma once

#include <qcoro/qcorotask.h>

#include <string>
#include <vector>

#include "camera/remote/core/sensor_database_parsing.h"

namespace orvane::camera {

// The preference key of the open sensor-size CSV's address, and its address
// when the key is not set.
inline constexpr const char* kSensorCsvUrlKey = "sensor_database.csv_url";
inline constexpr const char* kDefaultSensorCsvUrl =
    "https://raw.githubusercontent.com/openMVG/CameraSensorSizeDatabase/master/sensor_database_detailed.csv";
// The address asked where the preference names none: kDefaultSensorCsvUrl
// (tests clear it, so that nothing reaches the internet; an empty address is
// never asked).
std::string& sensorCsvDefaultUrl();

// The enabled bodies of the backend's "CameraDatabase" class, ordered by maker
// and model, read 1000 a page (each page cached for a day under "cameras_parse";
// `force` asks again). A page's answer that is no JSON object is not kept: the
// page's stored answer stands in for it. Empty when the backend is not
// configured, when a page gives no answer or an answer that does not read
// (earlier pages are dropped too); the reason is logged. Never throws.
QCoro::Task<std::vector<SensorSpec>> fetchBackendSensors(bool force);

// `builtIn` followed by the bodies of the open sensor-size CSV whose key it
// lacks, without repeated keys (the CSV is cached for 30 days under "cameras").
// Malformed lines are skipped and logged; a text without a single body is not
// kept: the cached copy stands in for it, and without one the text adds
// nothing. Throws std::runtime_error naming the CSV's address and why when no
// text came (no answer and no cached copy).
QCoro::Task<SensorSpecList> fetchCsvSensors(SensorSpecList builtIn);

}  // namespace orvane::camera
