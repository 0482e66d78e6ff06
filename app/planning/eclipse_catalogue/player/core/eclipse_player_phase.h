#pragma once

#include <optional>
#include <vector>

#include "astronomy/engine/eclipse_shadow.h"
#include "planning/eclipse_catalogue/player/core/eclipse_player_frames.h"

namespace orvane::planning {

// What the player's header names at a position.
enum class EclipsePlayerPhaseKind { none, totality, annularity, partial, penumbral, belowHorizon, noEclipse };

// The phase and, for the partial and penumbral phases, the share covered
// (0 to 1, not yet clamped).
struct EclipsePlayerPhase {
  EclipsePlayerPhaseKind kind = EclipsePlayerPhaseKind::none;
  double fraction = 0.0;

  friend bool operator==(const EclipsePlayerPhase&, const EclipsePlayerPhase&) = default;
};

// The separation within this much of the radius difference (degrees) counts
// as the central phase of a total or annular solar eclipse.
inline constexpr double kCentralPhaseToleranceDegrees = 0.02;

// The phase at the frame a position falls on (frameAtPosition, no
// interpolation): a non-empty lunar list wins over the solar one; `kind` is the
// eclipse's global kind, which alone decides whether a solar eclipse can be
// central. None without frames.
EclipsePlayerPhase eclipsePlayerPhaseAt(astro::EclipseKind kind,
                                        const std::optional<std::vector<LunarEclipseFrame>>& lunarFrames,
                                        const std::optional<std::vector<SolarEclipseFrame>>& solarFrames,
                                        double position);

}  // namespace orvane::planning
