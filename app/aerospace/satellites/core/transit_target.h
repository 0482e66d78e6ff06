#pragma once

#include <string_view>

#include "astronomy/engine/body.h"

namespace orvane::aerospace {

// The bodies whose disc a spacecraft can be seen crossing, in this order.
enum class TransitTarget { sun, moon, mercury, venus, mars, jupiter, saturn, uranus, neptune };

// "Sun", "Moon", "Mercury", ... (English; views localise by this label).
std::string_view transitTargetLabel(TransitTarget target);
// The body's radius in km.
double radiusKm(TransitTarget target);
// The body's radius in astronomical units.
double radiusAu(TransitTarget target);
// The astronomy engine's body of the same name.
astro::Body astroBodyOf(TransitTarget target);

}  // namespace orvane::aerospace
