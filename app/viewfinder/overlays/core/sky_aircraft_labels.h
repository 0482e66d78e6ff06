#pragma once

#include <optional>
#include <string>
#include <vector>

namespace orvane::viewfinder {

// An aircraft's label on the sky overlay: its call sign, two spaces and its
// altitude, in thousands of feet rounded with US units ("35k ft"), else in
// kilometres with two decimals ("10.67 km").
std::string skyAircraftLabelText(const std::string& callSign, double altitudeFeet, bool usUnits);

// The box a label takes under its aircraft at (x, y): as wide as its
// characters times 0.55 of the font size, centred, from 8 px below the
// aircraft and 1.3 font sizes high.
struct SkyLabelBox {
  double left = 0;
  double top = 0;
  double right = 0;
  double bottom = 0;

  bool operator==(const SkyLabelBox&) const = default;
};
SkyLabelBox skyAircraftLabelBox(double x, double y, std::size_t characters, double fontSize);

// Whether `box`, grown by 1 px on every side, overlaps one of `placed`.
bool skyLabelOverlaps(const SkyLabelBox& box, const std::vector<SkyLabelBox>& placed);

// Which labels are drawn, in the order given (nearest aircraft first): a
// label whose box, grown by 1 px on every side, overlaps a box already kept
// is left out.
std::vector<bool> keepSkyAircraftLabels(const std::vector<SkyLabelBox>& boxes);

// Whether two consecutive projected trail points are joined: at least one
// of them within one viewport of margin around the canvas, and less apart
// than the canvas's larger side.
bool joinsSkyTrailPoints(double ax, double ay, double bx, double by, double width, double height);

}  // namespace orvane::viewfinder
