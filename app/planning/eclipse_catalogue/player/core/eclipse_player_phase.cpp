/*
 * Classifies the sampled frame at a position by comparing disc and shadow sizes with the distance
 * between centres. The lunar branch works in km at the Moon, the solar branch in apparent degrees.
 */
#include "planning/eclipse_catalogue/player/core/eclipse_player_phase.h"

#include <cmath>

#include "planning/eclipse_catalogue/core/eclipse_local_circumstances.h"
#include "planning/eclipse_catalogue/player/core/eclipse_frame_interpolation.h"

namespace orvane::planning {

EclipsePlayerPhase eclipsePlayerPhaseAt(astro::EclipseKind kind,
                                        const std::optional<std::vector<LunarEclipseFrame>>& lunarFrames,
                                        const std::optional<std::vector<SolarEclipseFrame>>& solarFrames,
                                        double position) {
  using Kind = EclipsePlayerPhaseKind;
  if (lunarFrames && !lunarFrames->empty()) {
    const LunarEclipseFrame& f = frameAtPosition(*lunarFrames, position);
    const double d = f.axisDistanceKm;
    const double u = f.umbraRadiusKm;
    // The tests run from deepest to shallowest, since a Moon wholly inside the umbra would also
    // pass the partial test. With its centre on the umbra's edge (d = u) the share is one half.
    if (u > d + kMoonRadiusKm) return {Kind::totality, 1.0};
    if (u > d - kMoonRadiusKm) return {Kind::partial, (u + kMoonRadiusKm - d) / kMoonDiameterKm};
    return {Kind::penumbral, (f.penumbraRadiusKm + kMoonRadiusKm - d) / kMoonDiameterKm};
  }
  if (solarFrames && !solarFrames->empty()) {
    const SolarEclipseFrame& f = frameAtPosition(*solarFrames, position);
    // Tested first, so a Sun at or below the horizon never reports a covered share.
    if (f.sunAltitude <= 0.0) return {Kind::belowHorizon, 0.0};
    const double gap = std::fabs(f.sunRadius - f.moonRadius);
    const bool central = kind == astro::EclipseKind::Total || kind == astro::EclipseKind::Annular;
    if (central && f.separation <= gap + kCentralPhaseToleranceDegrees) {
      return {kind == astro::EclipseKind::Annular ? Kind::annularity : Kind::totality, 1.0};
    }
    if (f.separation >= f.sunRadius + f.moonRadius) return {Kind::noEclipse, 0.0};
    // This is a share of the Sun's diameter, not of its area: radii 0.26 and 0.25 at separation
    // 0.3 give 0.21 / 0.52, about 0.40.
    return {Kind::partial, (f.sunRadius + f.moonRadius - f.separation) / (2 * f.sunRadius)};
  }
  return {};
}

}  // namespace orvane::planning
