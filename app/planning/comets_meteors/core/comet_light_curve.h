#pragma once

#include <optional>
#include <vector>

#include "planning/comets_meteors/core/comet_entry.h"
#include "planning/comets_meteors/core/comet_observation.h"
#include "planning/comets_meteors/core/comet_orbital_elements.h"

namespace orvane::planning {

// The magnitude model m = H + 5 log10 Δ + K log10 r fitted to observations.
struct CometLightCurveModel {
  double absoluteMagnitude;  // H
  double slope;              // K
  int pointCount;            // observations in the final fit
  double rmsResidual;        // of the line fit, magnitudes

  friend bool operator==(const CometLightCurveModel&, const CometLightCurveModel&) = default;
};

// Fits H and K by least squares of m − 5 log10 Δ against log10 r, drops
// points beyond 2.5 times the residual spread once, and keeps K within
// 2..60. None with fewer than five usable observations or when log10 r
// spreads less than 0.02.
std::optional<CometLightCurveModel> fitCometLightCurve(const CometOrbitalElements& elements,
                                                     const std::vector<CometObservation>& observations);

// The fit moved so that the model passes through the comet's current
// magnitude at the Julian day (K and the counts kept); unchanged when the
// comet has no current magnitude or no elements, or a distance is not above 0.
CometLightCurveModel anchorLightCurveFit(const CometLightCurveModel& fit, const CometEntry& comet, double julianDay);

}  // namespace orvane::planning
