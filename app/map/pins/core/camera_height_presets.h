#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvane::map {

// Feet per metre for lengths typed or edited in feet.
inline constexpr double kFeetPerMetre = 3.280839895;

// A number read from all of the trimmed text ("." decimals, an optional
// sign); none for anything else, also for infinities and NaN.
std::optional<double> parseNumber(std::string_view text);

// A typical camera position above the surface it stands on. The feet value
// is its own rounded figure, not a conversion.
struct CameraHeightPreset {
  std::string_view name;  // also the English text of its message
  double metres = 0;
  double feet = 0;
  std::string_view nameKey;
  std::string_view detailKey;
};

// The five presets, lowest first.
const std::array<CameraHeightPreset, 5>& cameraHeightPresets();

// The message key of a preset name; none for a name that is no preset's.
std::optional<std::string_view> presetNameKey(std::string_view name);

// A value with two decimals, trailing zeros and a trailing point removed:
// 1.50 gives "1.5", 2.00 gives "2".
std::string trimmedNumberText(double value);

// A choice of the presets sheet: a preset, or the current height above the
// surface (metres) when no preset matches it.
struct HeightPresetOption {
  std::optional<CameraHeightPreset> preset{};  // none: the "Current" option
  double currentMetres = 0;
  // The option's value in display units.
  double valueIn(bool useFeet) const;
};

// The camera's height above its surface: height minus surface, not below 0 (metres).
double heightAboveSurface(double cameraHeightM, double surfaceHeightM);

// The first preset less than 0.1 (display units) from the height above the
// surface, compared in metres or by the preset's own feet.
std::optional<std::size_t> matchingPreset(double aboveSurfaceM, bool useFeet);

// The sheet's options and the one selected at first: a "Current" option
// first when no preset matches (selected), then the presets (the matching
// one selected).
struct HeightPresetChoices {
  std::vector<HeightPresetOption> options;
  std::size_t selected = 0;
};
HeightPresetChoices heightPresetChoices(double cameraHeightM, double surfaceHeightM, bool useFeet);

// The surface field's value in display units: the trimmed text as a number
// when finite and above 0, else 0.
double surfaceFieldValue(std::string_view text);

// What the sheet gives back, metres.
struct HeightPresetResult {
  double cameraHeightM = 0;
  double surfaceHeightM = 0;
};
// The confirmed choice: camera height = the option's value + the surface
// value (display units), surface height = the surface value; in metres.
HeightPresetResult heightPresetResult(const HeightPresetOption& option, double surfaceValue, bool useFeet);

// New heights when a 3D-tiles pick reports a surface `pickedSurfaceM` (0
// without one), from the camera height h, surface s and a linked marker's
// eye add m (metres): the height above the surface u = h - s (1.5 when not
// within 0 < u <= 3); camera H = clamp(p + u - m, 0, 1000); surface
// clamp(p - m, 0, H).
struct CameraHeights {
  double cameraHeightM = 0;
  double surfaceHeightM = 0;
  bool operator==(const CameraHeights&) const = default;
};
CameraHeights heightsAfterSurfacePick(std::optional<double> pickedSurfaceM, double cameraHeightM,
                                      double surfaceHeightM, double markerEyeAddM);

// A typed height in display units as metres, clamped to 0..1000; none for
// text that is not a finite number of 0 or more.
std::optional<double> typedCameraHeight(std::string_view text, bool useFeet);

}  // namespace orvane::map
