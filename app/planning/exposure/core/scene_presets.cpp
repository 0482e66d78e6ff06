/*
 * Offers a table of scene brightnesses and turns one of them into an ISO and shutter time. Lookup
 * and filtering read the same constant table and hand back copies. scenePresetExposure starts at
 * ISO 100, walks the ISO ladder only when the time falls outside 1/8000 to 30 s, and ends on a
 * rung of the shutter ladder.
 */
#include "planning/exposure/core/scene_presets.h"

#include <algorithm>
#include <cmath>

#include "planning/exposure/core/exposure_ladders.h"

namespace orvane::planning {

// clang-format off
const std::array<ScenePreset, 75> scenePresetTable = {{
    {"sun_no_filter", 30.0},
    {"ev_29", 29.0},
    {"ev_28", 28.0},
    {"ev_27", 27.0},
    {"ev_26", 26.0},
    {"ev_25", 25.0},
    {"ev_24", 24.0},
    {"ev_23", 23.0},
    {"ev_22", 22.0},
    {"ev_21", 21.0},
    {"rocket_oxyliquit", 20.3},
    {"ev_20", 20.0},
    {"xenon_arc", 19.0},
    {"mercury_vapor", 18.0},
    {"white_buildings", 17.6},
    {"ev_17", 17.0},
    {"sand_snow", 16.0},
    {"bright_sun", 15.0},
    {"hazy_sun", 14.0},
    {"bright_daylight", 13.0},
    {"heavy_overcast", 12.0},
    {"sunsets", 11.0},
    {"skyline_sunset", 10.0},
    {"skyline_after_sunset", 9.0},
    {"shop_windows", 8.0},
    {"bright_streets", 7.0},
    {"bright_interiors", 6.0},
    {"night_interiors", 5.0},
    {"candle_light", 4.0},
    {"fireworks", 3.0},
    {"lightning", 2.0},
    {"distant_skyline", 1.0},
    {"weak_artificial", 0.0},
    {"dim_artificial", -1.0},
    {"snowscape_moon", -2.0},
    {"landscape_full_moon", -3.0},
    {"meteors", -4.0},
    {"landscape_crescent", -5.0},
    {"starlight_aurora", -6.0},
    {"ev_n7", -7.0},
    {"milky_way_center", -8.0},
    {"ev_n9", -9.0},
    {"ev_n10", -10.0},
    {"ev_n11", -11.0},
    {"ev_n12", -12.0},
    {"ev_n13", -13.0},
    {"ev_n14", -14.0},
    {"ev_n15", -15.0},
    {"ev_n16", -16.0},
    {"lunar_full_moon", 15.0},
    {"lunar_penumbral", 13.6},
    {"lunar_partial_30", 12.6},
    {"lunar_partial_60", 11.6},
    {"lunar_partial_80", 10.6},
    {"lunar_partial_90", 9.6},
    {"lunar_partial_95", 8.6},
    {"lunar_total_d4", 3.6},
    {"lunar_total_d3", 1.6},
    {"lunar_total_d2", -0.4},
    {"lunar_total_d1", -1.4},
    {"lunar_total_d0", -4.4},
    {"solar_bailys_beads", 18.6},
    {"solar_chromosphere", 17.6},
    {"solar_sun_baader38", 17.6},
    {"solar_prominences", 16.6},
    {"solar_corona_0_1", 14.6},
    {"solar_sun_filter", 13.6},
    {"solar_diamond_ring", 13.0},
    {"solar_corona_0_2", 11.6},
    {"solar_corona_0_5", 10.6},
    {"solar_corona_1_0", 8.6},
    {"solar_corona_2_0", 7.6},
    {"solar_corona_4_0", 5.6},
    {"solar_corona_6_0", 5.0},
    {"solar_corona_8_0", 4.3},
}};
// clang-format on

std::optional<ScenePreset> findScenePreset(std::optional<std::string_view> key) {
  if (!key) return std::nullopt;
  for (const ScenePreset& preset : scenePresetTable) {
    // The returned copy stays valid for the whole run, because its key views a string literal.
    if (preset.key == *key) return preset;
  }
  return std::nullopt;
}

bool isPlainEvPreset(const ScenePreset& preset) { return preset.key.starts_with("ev_"); }

std::vector<ScenePreset> scenePresetsForFilter(ScenePresetFilter filter) {
  std::vector<ScenePreset> presets;
  if (filter == ScenePresetFilter::all) {
    presets.assign(scenePresetTable.begin(), scenePresetTable.end());
    // The eclipse rows follow EV -16 in the table, so the full list needs sorting. A stable sort
    // keeps bright_sun ahead of lunar_full_moon, both at 15.
    std::stable_sort(presets.begin(), presets.end(),
                     [](const ScenePreset& a, const ScenePreset& b) { return a.ev > b.ev; });
    return presets;
  }
  // Membership rests on the key's prefix alone, so a new eclipse row must start with one of these
  // stems. sun_no_filter is not in the solar list for that reason.
  const std::string_view stem = filter == ScenePresetFilter::lunar ? "lunar" : "solar";
  for (const ScenePreset& preset : scenePresetTable) {
    if (preset.key.starts_with(stem)) presets.push_back(preset);
  }
  return presets;
}

namespace {

constexpr double kLongestPresetTime = 30;
constexpr double kShortestPresetTime = 0.000125;  // 1/8000 s

// t(S) = N^2 / 2^(E + log2(S / 100)): the time that gives EV100 E at ISO S.
double presetTime(double aperture, double ev, double iso) {
  // At f/8 and EV 6, ISO 100 gives 64 / 2^6 = 1 s; ISO 400 adds log2(4) = 2 to the exponent and
  // gives 0.25 s.
  return aperture * aperture / std::pow(2.0, ev + std::log2(iso / 100.0));
}

}  // namespace

ScenePresetExposure scenePresetExposure(double presetEv, double aperture) {
  std::int64_t iso = 100;
  double time = presetTime(aperture, presetEv, 100);
  if (time > kLongestPresetTime) {
    // Relies on the ladder rising, so that the first hit is the lowest ISO that works. At f/2.8
    // and EV -6 the time at ISO 100 is about 502 s, so rungs below roughly ISO 1673 are passed
    // over. Without a hit, the last rung's ISO and time remain.
    for (std::int64_t candidate : kStandardIsoLadder) {
      if (candidate <= 100) continue;
      iso = candidate;
      time = presetTime(aperture, presetEv, static_cast<double>(candidate));
      if (time <= kLongestPresetTime) break;
    }
  } else if (time < kShortestPresetTime) {
    // Walks the ladder backwards to leave ISO 100 by as little as possible. At f/1.4 and EV 15
    // even ISO 50 gives only about 0.00012 s, so ISO 50 stays and the clamp below lengthens the
    // time to 1/8000 s.
    for (auto rung = kStandardIsoLadder.rbegin(); rung != kStandardIsoLadder.rend(); ++rung) {
      if (*rung > 99) continue;
      iso = *rung;
      time = presetTime(aperture, presetEv, static_cast<double>(*rung));
      if (time >= kShortestPresetTime) break;
    }
  }
  time = std::clamp(time, kShortestPresetTime, kLongestPresetTime);
  return {iso, nearestShutterSpeed(time)};
}

}  // namespace orvane::planning
