/*
 * Parses typed heights and converts between a camera's height above its surface and the preset
 * choices offered for it. heightPresetChoices builds the options from metres; the chosen one goes
 * to heightPresetResult with the surface field's number, where both are added in display units and
 * then converted to metres. Camera and surface heights count from the same zero, so the surface is
 * subtracted before matching and added again afterwards. No state is kept besides the constant
 * preset table.
 */
#include "map/pins/core/camera_height_presets.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>
#include <system_error>

#include "base/text_trim.h"

namespace orvane::map {
std::optional<double> parseNumber(std::string_view text) {
  std::string_view trimmed = base::trimmedText(text);
  // A leading plus is a number too; from_chars alone refuses it.
  if (!trimmed.empty() && trimmed.front() == '+') trimmed.remove_prefix(1);
  if (trimmed.empty()) return std::nullopt;
  double value = 0;
  // from_chars stops at the first character it can't use and still reports success, so the end
  // pointer is checked as well: "1.5m" would otherwise read as 1.5.
  const auto [end, error] = std::from_chars(trimmed.data(), trimmed.data() + trimmed.size(), value);
  if (error != std::errc() || end != trimmed.data() + trimmed.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

const std::array<CameraHeightPreset, 5>& cameraHeightPresets() {
  static const std::array<CameraHeightPreset, 5> presets{{
      {"Ground contact", 0.1, 0.3, "hmsel_preset_ground_contact", "hmsel_preset_ground_contact_detail"},
      {"Low angle", 0.5, 1.5, "hmsel_preset_low_angle", "hmsel_preset_low_angle_detail"},
      {"Tripod", 1.5, 5.0, "hmsel_preset_tripod", "hmsel_preset_tripod_detail"},
      {"Handheld eye level", 1.7, 5.5, "hmsel_preset_handheld", "hmsel_preset_handheld_detail"},
      {"High tripod", 2.8, 9.0, "hmsel_preset_high_tripod", "hmsel_preset_high_tripod_detail"},
  }};
  return presets;
}

std::optional<std::string_view> presetNameKey(std::string_view name) {
  for (const auto& preset : cameraHeightPresets()) {
    if (preset.name == name) return preset.nameKey;
  }
  return std::nullopt;
}

std::string trimmedNumberText(double value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.2f", value);
  std::string text(buffer);
  if (text.find('.') != std::string::npos) {
    while (!text.empty() && text.back() == '0') text.pop_back();
    // Stripping zeros stops at the point, so "10.00" becomes "10." and then "10", keeping the zero
    // that belongs to the number.
    if (!text.empty() && text.back() == '.') text.pop_back();
  }
  // A small negative such as -0.001 prints as "-0.00" and is trimmed to "-0".
  if (text == "-0") text = "0";
  return text;
}

double HeightPresetOption::valueIn(bool useFeet) const {
  if (preset) return useFeet ? preset->feet : preset->metres;
  return useFeet ? currentMetres * kFeetPerMetre : currentMetres;
}

double heightAboveSurface(double cameraHeightM, double surfaceHeightM) {
  return std::max(cameraHeightM - surfaceHeightM, 0.0);
}

std::optional<std::size_t> matchingPreset(double aboveSurfaceM, bool useFeet) {
  const double current = useFeet ? aboveSurfaceM * kFeetPerMetre : aboveSurfaceM;
  const auto& presets = cameraHeightPresets();
  for (std::size_t i = 0; i < presets.size(); ++i) {
    const double value = useFeet ? presets[i].feet : presets[i].metres;
    // The unit can change the answer: 0.5 m matches "Low angle" in metres, but in feet it is 1.64,
    // 0.14 away from that preset's 1.5, and matches nothing.
    if (std::abs(current - value) < 0.1) return i;
  }
  return std::nullopt;
}

HeightPresetChoices heightPresetChoices(double cameraHeightM, double surfaceHeightM, bool useFeet) {
  const double above = heightAboveSurface(cameraHeightM, surfaceHeightM);
  const std::optional<std::size_t> match = matchingPreset(above, useFeet);
  HeightPresetChoices choices;
  if (!match) choices.options.push_back({.preset = std::nullopt, .currentMetres = above});
  for (const auto& preset : cameraHeightPresets()) choices.options.push_back({.preset = preset});
  // With a match there is no "Current" entry in front, so option and preset indexes agree; without
  // one, 0 is the "Current" entry.
  choices.selected = match ? *match : 0;
  return choices;
}

double surfaceFieldValue(std::string_view text) {
  const std::optional<double> value = parseNumber(text);
  return value && *value > 0 ? *value : 0;
}

HeightPresetResult heightPresetResult(const HeightPresetOption& option, double surfaceValue, bool useFeet) {
  const double total = option.valueIn(useFeet) + surfaceValue;
  const double toMetres = useFeet ? 1 / kFeetPerMetre : 1;
  return {.cameraHeightM = total * toMetres, .surfaceHeightM = surfaceValue * toMetres};
}

CameraHeights heightsAfterSurfacePick(std::optional<double> pickedSurfaceM, double cameraHeightM,
                                      double surfaceHeightM, double markerEyeAddM) {
  const double picked = pickedSurfaceM.value_or(0);
  double above = cameraHeightM - surfaceHeightM;
  // Written as a negation so that a NaN difference also falls back to 1.5.
  if (!(above > 0) || above > 3) above = 1.5;
  const double height = std::clamp(picked + above - markerEyeAddM, 0.0, 1000.0);
  // The upper limit is the camera height just clamped, which keeps the surface from ending above
  // the camera. Camera 12, surface 10, pick 20 and eye add 0.5 give 21.5 and 19.5.
  return {.cameraHeightM = height, .surfaceHeightM = std::clamp(picked - markerEyeAddM, 0.0, height)};
}

std::optional<double> typedCameraHeight(std::string_view text, bool useFeet) {
  const std::optional<double> value = parseNumber(text);
  if (!value || *value < 0) return std::nullopt;
  return std::clamp(useFeet ? *value / kFeetPerMetre : *value, 0.0, 1000.0);
}

}  // namespace orvane::map
