#pragma once

#include <optional>
#include <string_view>
#include <vector>

namespace orvane::planning {

// The scenarios of the timelapse planner, in the order of the preset chooser
// and of every stored list.
enum class TimelapsePreset {
  dayToNight,
  nightToDay,
  mwcRise,
  mwcSet,
  sunrise,
  moonrise,
  sunset,
  moonset,
  solarEclipse,
  lunarEclipse,
  multiDay,
};

inline constexpr TimelapsePreset kTimelapsePresets[] = {
    TimelapsePreset::dayToNight, TimelapsePreset::nightToDay, TimelapsePreset::mwcRise,
    TimelapsePreset::mwcSet,     TimelapsePreset::sunrise,    TimelapsePreset::moonrise,
    TimelapsePreset::sunset,     TimelapsePreset::moonset,    TimelapsePreset::solarEclipse,
    TimelapsePreset::lunarEclipse, TimelapsePreset::multiDay,
};

// Whether a window spans hours of one day or whole calendar days.
enum class ShootScale { intraday, days };

// The shoot tools that take a planned window, in declaration order.
enum class ShootTool { sequence, timelapse, multiDay };

// Which shadow bounds a lunar-eclipse window.
enum class LunarEclipseShadow { penumbra, umbra };

// The member name, as the preference store holds it ("dayToNight").
std::string_view timelapsePresetName(TimelapsePreset preset);
// The member with that name, or none.
std::optional<TimelapsePreset> timelapsePresetFromName(std::string_view name);

std::string_view lunarEclipseShadowName(LunarEclipseShadow shadow);
std::optional<LunarEclipseShadow> lunarEclipseShadowFromName(std::string_view name);

// The message key of the preset's label and the catalogue that holds it.
struct TimelapseLabelKey {
  std::string_view key;
  bool cards = false;  // the "cards" catalogue; else "viviz"
};
TimelapseLabelKey timelapsePresetLabelKey(TimelapsePreset preset);

// days for multiDay, intraday for every other preset.
ShootScale timelapseShootScale(TimelapsePreset preset);
ShootScale timelapseShootToolScale(ShootTool tool);

// The shoot interval proposed to the timelapse tool, seconds (0 for multiDay).
int suggestedIntervalSeconds(TimelapsePreset preset);

// The viviz key of the text shown when the preset has no window.
std::string_view timelapseUnavailableTextKey(TimelapsePreset preset);

// The tools whose scale is the preset's, in declaration order.
std::vector<ShootTool> timelapseShootToolsFor(TimelapsePreset preset);

// Whether the preset is a Sun or Moon band (it has a built-in angle band).
bool timelapsePresetHasBand(TimelapsePreset preset);
bool isCoreTimelapsePreset(TimelapsePreset preset);
bool isEclipseTimelapsePreset(TimelapsePreset preset);

}  // namespace orvane::planning
