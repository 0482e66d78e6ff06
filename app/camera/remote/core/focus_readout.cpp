/*
 * Formats the lens's focus for display, preferring a distance over a position and giving nothing
 * without either.
 */
#include "camera/remote/core/focus_readout.h"

#include <cmath>

#include "base/number_text.h"

namespace orvane::camera {

namespace {

constexpr double kFeetPerMetre = 3.28084;

}  // namespace

std::optional<FocusReadout> focusReadout(std::optional<double> distanceMillimetres,
                                         std::optional<std::int64_t> position, bool usUnits) {
  if (distanceMillimetres) {
    const double mm = *distanceMillimetres;
    // Infinity keeps the unit "m" even when US units are asked for.
    if (!std::isfinite(mm)) return FocusReadout{"∞", "m"};
    const double metres = mm / 1000;
    // The precision limit is tested in metres, not feet: 2 m reads 6.6 ft, and 3 m reads 10 ft.
    if (usUnits) return FocusReadout{base::fixedTextTiesAway(metres * kFeetPerMetre, metres < 3 ? 1 : 0), "ft"};
    return FocusReadout{base::fixedTextTiesAway(metres, metres < 10 ? 1 : 0), "m"};
  }
  if (position) return FocusReadout{std::to_string(*position), "%"};
  return std::nullopt;
}

}  // namespace orvane::camera
