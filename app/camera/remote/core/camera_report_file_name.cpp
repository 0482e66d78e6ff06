/*
 * Builds a report's file name from a time text and a model name, replacing characters that do not
 * fit.
 */
#include "camera/remote/core/camera_report_file_name.h"

namespace orvane::camera {

std::string reportModelSlug(std::string_view model) {
  std::string slug;
  bool inRun = false;
  for (const char c : model) {
    const char lower = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    const bool kept = (lower >= 'a' && lower <= 'z') || (lower >= '0' && lower <= '9');
    if (kept) {
      slug += lower;
    } else if (!inRun) {
      // Written at the first character of a run only, so a leading or trailing run also leaves one
      // dash.
      slug += '-';
    }
    inRun = !kept;
  }
  return slug;
}

std::string cameraReportFileNameFor(std::string_view isoUtc, std::string_view model) {
  std::string name = "camera-report-";
  for (const char c : isoUtc) name += c == ':' ? '-' : c;
  return name + "-" + reportModelSlug(model) + ".txt";
}

}  // namespace orvane::camera
