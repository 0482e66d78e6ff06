#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>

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

// The atmosphere of one forecast hour: extinction from the aerosol optical
// depth (else 3 / visibility, else 0.08) plus 0.12 and a humidity term above
// 80 %, clamped to 0.1..1.5; cloud dimming 2 EV per full high cover plus the
// weighted low (7) and middle (4) cover, clamped to 0..9; heavy from a
// weighted low and middle cover of 4 on.
AtmosphereEstimate atmosphereFromForecastHour(std::optional<double> aerosolOpticalDepth,
                                              std::optional<double> humidityPercent,
                                              std::optional<double> visibilityKm, double highCloudPercent,
                                              double lowCloudPercent, double midCloudPercent);

// Forecast hours farther than this from a time are not used for it.
inline constexpr std::int64_t kForecastHourReachMs = 3 * 3600 * 1000;

// The index of the hour (UTC ms, in order) nearest to the target within 3
// hours, the later of two equally near; none when every hour is farther.
std::optional<std::size_t> nearestForecastHour(std::span<const std::int64_t> hourTimesMs, std::int64_t targetMs);

}  // namespace orvane::planning
