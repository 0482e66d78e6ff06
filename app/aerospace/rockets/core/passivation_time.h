#pragma once

#include <optional>
#include <string_view>

namespace orvane::aerospace {

// The passivation times offered as chips, minutes after lift-off.
inline constexpr int kPassivationChipMinutes[] = {5, 9, 15, 30};

// The default passivation time of a launch, seconds after lift-off: 1620
// when its orbit text (in lower case) names a transfer or geostationary
// orbit ("gto", "geo"), else 540.
double defaultPassivationSeconds(std::optional<std::string_view> orbitText);

// Whether the chip of `minutes` is the selected one: passivationSeconds / 60,
// rounded, equals it.
bool passivationChipSelected(double passivationSeconds, int minutes);

}  // namespace orvane::aerospace
