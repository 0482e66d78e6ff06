#pragma once

#include <string>
#include <string_view>

namespace orvane::camera {

// The model text of a report file name: lower-cased, every run of characters
// other than "a"-"z" and "0"-"9" made one "-" ("EOS R5" → "eos-r5").
std::string reportModelSlug(std::string_view model);

// "camera-report-" + `isoUtc` with every ":" made "-" + "-" + the model slug
// + ".txt" (camera-report-2025-03-01T18-04-05.123Z-ilce-7m4.txt).
std::string cameraReportFileNameFor(std::string_view isoUtc, std::string_view model);

}  // namespace orvane::camera
