#pragma once

namespace orvane::astro::sky {

// The Sun's disc as a photographic subject, EV at ISO 100, at an apparent
// altitude (degrees): 30 less the clear-sky extinction.
double sunEvForAltitude(double altitudeDeg);

// The Moon's disc, EV at ISO 100, at an apparent altitude (degrees) for its
// phase angle (degrees) and lit fraction (0..1): 15 at full, dimmed by the
// phase law (the magnitude terms 1.49 t + 0.0431 t⁴ with t in radians,
// turned into stops) whose light falls on the lit part only (the fraction,
// clamped to 0.02..1, divides it back out), less the clear-sky extinction and
// `extraLossEv` more.
double moonEvForAltitude(double altitudeDeg, double phaseAngleDeg, double illuminatedFraction,
                         double extraLossEv = 0);

}  // namespace orvane::astro::sky
