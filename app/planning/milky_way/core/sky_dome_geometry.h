#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "common/geo/plane_point.h"
#include "planning/skyglow/core/skyglow_dome.h"

namespace orvane::planning {

// The all-sky chart of the sky dome: zenith in the centre, north up, east to
// the right, the distance from the centre proportional to 90° − altitude.

// The dome radius in a box of width × height pixels: min(w, h) / 2 − 14.
double skyDomeChartRadius(double width, double height);

// Where altitude a and azimuth z (degrees, z from north through east) land
// on the dome of `radius` around `centre`: centre + (sin z, −cos z) ×
// (1 − a / 90) × radius; none below the horizon (a < 0).
std::optional<common::PlanePoint> domePoint(common::PlanePoint centre, double radius, double altitude,
                                            double azimuth);

// The 0..1 level of an artificial sky brightness (mcd/m²): 0.12 when unknown
// or negative (a lookup running or failed), 0 up to 0.00174, 1 from 7.13,
// in between growing with ln(b / 0.00174) / ln(7.13 / 0.00174).
double skyglowLevel(std::optional<double> brightness);

// One blurred disc of the light-pollution glow on the dome.
struct SkyglowGlowDisc {
  double altitude = 0;       // degrees
  double azimuth = 0;        // degrees
  double radius = 0;         // pixels
  std::uint32_t colour = 0;  // 0xAARRGGBB
};

// The glow discs of a dome's cells weighted by `level` (0..1), for a dome of
// `radius` pixels: cell (j, k) at azimuth 4j and altitude 45k / 29 with
// v = cell × level; skipped when f = ((v − 0.07) / 0.93)^2.2 is not above 0
// (v ≤ 0.07); radius (0.9 + 0.5 f) × 0.09 R; colour from #D36D1E to #FFBF68
// by f with alpha round(f × 0.24 × 255). At most 2,700 discs.
std::vector<SkyglowGlowDisc> skyglowGlowDiscs(const SkyglowDome& dome, double level, double radius);

// The blur of every glow disc (sigma, pixels) on a dome of `radius`: 0.7 × 0.09 R.
double skyglowGlowBlurSigma(double radius);

// Whether a terrain horizon (degrees per azimuth step) rises anywhere above
// 0.3 degrees, so that it is drawn.
bool terrainRisesAboveHorizon(const std::vector<double>& horizon);

// The disc radius of a figure star of a magnitude: clamp(2.4 − 0.42 m, 0.7, 2.6).
double domeStarRadius(double magnitude);

// The top-left corner of the core readout's text of size (tw, th) beside the
// marker point p on a canvas of width × height: x = clamp(p.x + 8, 4, w − tw − 4),
// y = clamp(p.y − th / 2, 4, h − th − 4).
common::PlanePoint mwcReadoutOrigin(common::PlanePoint marker, double textWidth, double textHeight, double width,
                                    double height);

// The top-left corner of the Moon's label beside its dome point p in a box of
// width × height: x = clamp(p.x + 12.5, 4, w − 72), y = clamp(p.y − 10, 4, h − 24).
common::PlanePoint moonLabelOrigin(common::PlanePoint moon, double width, double height);

}  // namespace orvane::planning
