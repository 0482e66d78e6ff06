#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace orvane::planning {

// A typical scene brightness the exposure calculator offers instead of a
// dialled exposure: its key (stored under "exp.presetkey") and its exposure
// value at ISO 100.
struct ScenePreset {
  std::string_view key;
  double ev = 0;  // EV at ISO 100
};

// Which presets the chooser lists; stored by index under "exp.evfilter".
enum class ScenePresetFilter { all, lunar, solar };

// The presets: general scenes from EV 30 down to EV -16, then the lunar- and
// the solar-eclipse presets. Keys starting "ev_" are plain EV steps.
extern const std::array<ScenePreset, 75> scenePresetTable;

// The first table entry with the key; none for none or an unknown key.
std::optional<ScenePreset> findScenePreset(std::optional<std::string_view> key);

// A plain EV step (key starting "ev_") has no description.
bool isPlainEvPreset(const ScenePreset& preset);

// The presets of a filter: all of them by falling EV (equal EVs keep table
// order), or the lunar / solar rows in table order.
std::vector<ScenePreset> scenePresetsForFilter(ScenePresetFilter filter);

// The ISO and shutter time that give a preset's brightness at aperture N.
struct ScenePresetExposure {
  std::int64_t iso = 100;
  double shutter = 0;  // seconds, a rung of the shutter-speed ladder
};

// ISO 100 unless the time would pass 30 s (then the first higher ISO that
// brings it to 30 s or less, else ISO 102400) or be shorter than 1/8000 s
// (then the first of ISO 80, 64, 50 that reaches 1/8000 s, else ISO 50); the
// time is then clamped to 1/8000 .. 30 s and snapped to the ladder.
ScenePresetExposure scenePresetExposure(double presetEv, double aperture);

}  // namespace orvane::planning
