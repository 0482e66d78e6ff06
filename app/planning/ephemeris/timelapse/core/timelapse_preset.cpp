/*
 * Answers questions about a preset: its stored name, label, suggested interval, scale, fitting
 * tools and family. Names, labels and intervals come from one table indexed by the enum value,
 * while the other answers are switches or comparisons on the preset. Nothing here holds changeable
 * state, so the functions can be called in any order.
 */
#include "planning/ephemeris/timelapse/core/timelapse_preset.h"

#include <array>

namespace orvane::planning {

namespace {

struct PresetRow {
  TimelapsePreset preset;
  std::string_view name;
  TimelapseLabelKey label;
  int intervalSeconds;
};

// The rows must stand in the order of the TimelapsePreset members, since rowOf uses the enum value
// as the index. A new member needs its row at the same position and a larger array size; a
// misplaced row would give presets each other's names and intervals.
constexpr std::array<PresetRow, 11> kRows{{
    {TimelapsePreset::dayToNight, "dayToNight", {"adaptive_tl_subject_day_night", false}, 6},
    {TimelapsePreset::nightToDay, "nightToDay", {"adaptive_tl_subject_night_day", false}, 6},
    {TimelapsePreset::mwcRise, "mwcRise", {"text_mwc_rise", false}, 30},
    {TimelapsePreset::mwcSet, "mwcSet", {"text_mwc_set", false}, 30},
    {TimelapsePreset::sunrise, "sunrise", {"text_sunrise", true}, 3},
    {TimelapsePreset::moonrise, "moonrise", {"text_moonrise", true}, 3},
    {TimelapsePreset::sunset, "sunset", {"text_sunset", true}, 3},
    {TimelapsePreset::moonset, "moonset", {"text_moonset", true}, 3},
    {TimelapsePreset::solarEclipse, "solarEclipse", {"text_solar_eclipse", true}, 15},
    {TimelapsePreset::lunarEclipse, "lunarEclipse", {"text_lunar_eclipse", true}, 20},
    {TimelapsePreset::multiDay, "multiDay", {"tl_preset_multi_day", false}, 0},
}};

// There is no range check, so the value must be a declared member.
const PresetRow& rowOf(TimelapsePreset preset) { return kRows[static_cast<std::size_t>(preset)]; }

}  // namespace

std::string_view timelapsePresetName(TimelapsePreset preset) { return rowOf(preset).name; }

std::optional<TimelapsePreset> timelapsePresetFromName(std::string_view name) {
  // Compares the whole name, case included, so "Sunrise" finds nothing. The same table serves both
  // directions, which keeps written names readable.
  for (const PresetRow& row : kRows) {
    if (row.name == name) return row.preset;
  }
  return std::nullopt;
}

std::string_view lunarEclipseShadowName(LunarEclipseShadow shadow) {
  return shadow == LunarEclipseShadow::umbra ? "umbra" : "penumbra";
}

std::optional<LunarEclipseShadow> lunarEclipseShadowFromName(std::string_view name) {
  if (name == "umbra") return LunarEclipseShadow::umbra;
  if (name == "penumbra") return LunarEclipseShadow::penumbra;
  return std::nullopt;
}

TimelapseLabelKey timelapsePresetLabelKey(TimelapsePreset preset) { return rowOf(preset).label; }

ShootScale timelapseShootScale(TimelapsePreset preset) {
  return preset == TimelapsePreset::multiDay ? ShootScale::days : ShootScale::intraday;
}

ShootScale timelapseShootToolScale(ShootTool tool) {
  return tool == ShootTool::multiDay ? ShootScale::days : ShootScale::intraday;
}

int suggestedIntervalSeconds(TimelapsePreset preset) { return rowOf(preset).intervalSeconds; }

std::string_view timelapseUnavailableTextKey(TimelapsePreset preset) {
  switch (preset) {
    case TimelapsePreset::mwcRise: return "tl_unavail_mwc_rise";
    case TimelapsePreset::mwcSet: return "tl_unavail_mwc_set";
    case TimelapsePreset::lunarEclipse: return "tl_unavail_lunar_eclipse";
    case TimelapsePreset::solarEclipse: return "tl_unavail_solar_eclipse";
    // Bands and multiDay share the generic text; only the core and eclipse presets have their own.
    default: return "tl_unavail_generic";
  }
}

std::vector<ShootTool> timelapseShootToolsFor(TimelapsePreset preset) {
  std::vector<ShootTool> tools;
  for (ShootTool tool :
       {ShootTool::sequence, ShootTool::timelapse, ShootTool::multiDay}) {
    // Sunrise is intraday and gets sequence and timelapse, while multiDay gets only the multiDay
    // tool.
    if (timelapseShootToolScale(tool) == timelapseShootScale(preset)) tools.push_back(tool);
  }
  return tools;
}

// These six must stay the presets for which timelapseAngleBand returns a band; a preset added to
// one switch belongs in the other too.
bool timelapsePresetHasBand(TimelapsePreset preset) {
  switch (preset) {
    case TimelapsePreset::dayToNight:
    case TimelapsePreset::nightToDay:
    case TimelapsePreset::sunrise:
    case TimelapsePreset::sunset:
    case TimelapsePreset::moonrise:
    case TimelapsePreset::moonset: return true;
    default: return false;
  }
}

bool isCoreTimelapsePreset(TimelapsePreset preset) {
  return preset == TimelapsePreset::mwcRise || preset == TimelapsePreset::mwcSet;
}

bool isEclipseTimelapsePreset(TimelapsePreset preset) {
  return preset == TimelapsePreset::solarEclipse || preset == TimelapsePreset::lunarEclipse;
}

}  // namespace orvane::planning
