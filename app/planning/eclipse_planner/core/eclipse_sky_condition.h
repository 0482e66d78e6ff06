#pragma once

#include <array>
#include <optional>

namespace orvane::planning {

// The atmosphere an exposure is planned for: extinction (magnitudes per air
// mass), the dimming by cloud (EV) and whether the cloud is heavy.
struct AtmosphereEstimate {
  double extinctionCoefficient = 0.2;
  double cloudDimmingEv = 0;
  bool heavyCloud = false;
  friend bool operator==(const AtmosphereEstimate&, const AtmosphereEstimate&) = default;
};

inline constexpr AtmosphereEstimate kClearSkyAtmosphere{0.2, 0, false};

// The sky the user says the eclipse is shot under.
enum class SkyCondition { clear, lightHaze, haze, thinCloud, cloudy, overcast };

inline constexpr std::array<SkyCondition, 6> kSkyConditions = {SkyCondition::clear,    SkyCondition::lightHaze,
                                                                SkyCondition::haze,     SkyCondition::thinCloud,
                                                                SkyCondition::cloudy,   SkyCondition::overcast};
// The conditions the table's picker offers, after "Auto (forecast)".
inline constexpr std::array<SkyCondition, 4> kPickableSkyConditions = {SkyCondition::clear, SkyCondition::lightHaze,
                                                                       SkyCondition::haze, SkyCondition::thinCloud};

// Dimming from 5 EV on counts as heavy cloud.
inline constexpr double kHeavyCloudDimmingEv = 5;

// The condition's dimming, EV: 0, 0.7, 1.5, 2.5, 4.0, 6.0.
double skyConditionDimmingEv(SkyCondition condition);

// The user's pick when there is one, else the forecast's estimate, else a clear sky.
AtmosphereEstimate effectiveAtmosphere(std::optional<SkyCondition> userPick,
                                       const std::optional<AtmosphereEstimate>& forecast);

}  // namespace orvane::planning
