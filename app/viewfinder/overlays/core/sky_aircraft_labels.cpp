/*
 * Prepares the aircraft labels and trails of the sky overlay: label text, estimated box, the
 * choice of labels that fit, and whether two trail points are linked. Boxes from
 * skyAircraftLabelBox go to keepSkyAircraftLabels, where input order is priority.
 */
#include "viewfinder/overlays/core/sky_aircraft_labels.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "common/widgets/painters/core/canvas_geometry.h"

namespace orvane::viewfinder {

namespace {

constexpr double kFeetToMetres = 0.3048;

}  // namespace

std::string skyAircraftLabelText(const std::string& callSign, double altitudeFeet, bool usUnits) {
  char altitude[32];
  if (usUnits) {
    // 34,900 ft becomes "35k ft", and anything under 500 ft reads "0k ft".
    std::snprintf(altitude, sizeof altitude, "%.0fk ft", std::round(altitudeFeet / 1000));
  } else {
    std::snprintf(altitude, sizeof altitude, "%.2f km", altitudeFeet * kFeetToMetres / 1000);
  }
  return callSign + "  " + altitude;
}

SkyLabelBox skyAircraftLabelBox(double x, double y, std::size_t characters, double fontSize) {
  // The width is an estimate, not a measurement: 10 characters at size 12 take 66 px.
  const double width = static_cast<double>(characters) * fontSize * 0.55;
  return {.left = x - width / 2, .top = y + 8, .right = x + width / 2, .bottom = y + 8 + 1.3 * fontSize};
}

bool skyLabelOverlaps(const SkyLabelBox& box, const std::vector<SkyLabelBox>& placed) {
  // Growing just the new box asks for a gap of at least 1 px; exactly 1 px passes, since the
  // comparisons are strict.
  const SkyLabelBox grown{box.left - 1, box.top - 1, box.right + 1, box.bottom + 1};
  return std::any_of(placed.begin(), placed.end(), [&](const SkyLabelBox& other) {
    return grown.left < other.right && other.left < grown.right && grown.top < other.bottom && other.top < grown.bottom;
  });
}

std::vector<bool> keepSkyAircraftLabels(const std::vector<SkyLabelBox>& boxes) {
  std::vector<bool> kept(boxes.size(), false);
  std::vector<SkyLabelBox> placed;
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    // Comparison runs against kept boxes alone, so a dropped label does not block later ones.
    if (skyLabelOverlaps(boxes[i], placed)) continue;
    kept[i] = true;
    placed.push_back(boxes[i]);
  }
  return kept;
}

bool joinsSkyTrailPoints(double ax, double ay, double bx, double by, double width, double height) {
  if (!common::isWithinExtendedBounds(ax, ay, width, height) && !common::isWithinExtendedBounds(bx, by, width, height)) return false;
  // The length limit stops a line from being drawn right across the picture when neighbouring
  // points project far apart. On an 800 × 600 canvas, points 800 px apart stay unjoined.
  return std::hypot(bx - ax, by - ay) < std::max(width, height);
}

}  // namespace orvane::viewfinder
