/*
 * Holds the fixed table of transit bodies and answers the lookups by target from it. Every lookup
 * goes through rowOf, which uses the enum value as the row index, so the rows must stay in the
 * order of TransitTarget.
 */
#include "aerospace/satellites/core/transit_target.h"

#include <array>
#include <cstddef>

namespace orvane::aerospace {

namespace {

struct TargetRow {
  // Views a string literal, so the label handed out stays valid for the whole run.
  std::string_view label;
  double radiusKm;
  double radiusAu;
  astro::Body body;
};
// The radii in AU are the published values; they equal the km over the
// astronomical unit to 1e-10.
constexpr std::array<TargetRow, 9> kTargets{{
    {"Sun", 695700, 0.0046504672612422675, astro::Body::Sun},
    {"Moon", 1738.1, 0.000011618480877914597, astro::Body::Moon},
    {"Mercury", 2439.7, 0.000016308387203180625, astro::Body::Mercury},
    {"Venus", 6051.8, 0.00004045378434898082, astro::Body::Venus},
    {"Mars", 3389.5, 0.00002265740805229361, astro::Body::Mars},
    {"Jupiter", 69911, 0.0004673261703330576, astro::Body::Jupiter},
    {"Saturn", 58232, 0.0003892568773273821, astro::Body::Saturn},
    {"Uranus", 25362, 0.00016953449860518383, astro::Body::Uranus},
    {"Neptune", 24622, 0.00016458790413440724, astro::Body::Neptune},
}};

// The index is not range-checked: the target must be one of the enumerators, and a new one needs
// its row at the same position.
const TargetRow& rowOf(TransitTarget target) { return kTargets[static_cast<std::size_t>(target)]; }

}  // namespace

std::string_view transitTargetLabel(TransitTarget target) { return rowOf(target).label; }
double radiusKm(TransitTarget target) { return rowOf(target).radiusKm; }
double radiusAu(TransitTarget target) { return rowOf(target).radiusAu; }
astro::Body astroBodyOf(TransitTarget target) { return rowOf(target).body; }

}  // namespace orvane::aerospace
