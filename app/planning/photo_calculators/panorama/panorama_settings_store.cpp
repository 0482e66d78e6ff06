/*
 * Holds the live panorama settings in a notifier and mirrors them to preference keys. A change is
 * published first and then, if wanted, saved by comparing the notifier's value with the last saved
 * copy and writing the differing keys. Loading takes effect once and gives way to settings that
 * were set before it. The notifier, the preference view and the bookkeeping state are
 * function-local statics shared by all these steps.
 */
#include "planning/photo_calculators/panorama/panorama_settings_store.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace orvane::planning {
namespace {

// lastSaved mirrors what the store is known to hold; it stays empty until a save writes or a load
// is applied.
struct StoreState {
  bool touched = false;
  bool loaded = false;
  std::optional<PanoramaSettings> lastSaved;
};

StoreState& state() {
  static StoreState s;
  return s;
}

int flag(bool value) { return value ? 1 : 0; }

// A value that differs from `current` in every field, so that a write against
// it stores every key.
PanoramaSettings differingEverywhere(const PanoramaSettings& current) {
  // NaN equals nothing, itself included, so each double compares as changed whatever the current
  // value is.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  PanoramaSettings p;
  p.horizontalSweep = p.verticalSweep = p.clickdegH = p.clickdegV = nan;
  p.centerAz = p.centerEl = p.fisheyeFocal = p.fisheyeCircle = nan;
  // An engaged NaN also differs from an empty optional, so an unset horizon reaches the branch
  // that removes its key.
  p.horizonElevation = nan;
  // Serves as a marker only as long as no current overlap is -1.
  p.overlap = -1;
  p.full360 = !current.full360;
  p.portrait = !current.portrait;
  p.fisheye = !current.fisheye;
  p.canvasProjection = current.canvasProjection == PanoramaCanvasProjection::rectangular
                           ? PanoramaCanvasProjection::fisheye
                           : PanoramaCanvasProjection::rectangular;
  return p;
}

}  // namespace

platform::ValueNotifier<PanoramaSettings>& panoramaSettingsNotifier() {
  static platform::ValueNotifier<PanoramaSettings> notifier(defaultPanoramaSettings);
  return notifier;
}

common::PrefixedPrefs& panoPrefs() {
  static common::PrefixedPrefs prefs("pano.");
  return prefs;
}

void setPanoramaSettings(const PanoramaSettings& settings, bool save) {
  // Set even when nothing is saved, so a load that comes during a drag does not replace the
  // dragged values.
  state().touched = true;
  // Must come before the save, which reads its values back from the notifier.
  panoramaSettingsNotifier().setValue(settings);
  if (save) savePanoramaSettingsIfChanged();
}

void savePanoramaSettingsIfChanged() {
  const PanoramaSettings& current = panoramaSettingsNotifier().value();
  // Without a saved copy the defaults stand in, so untouched settings write nothing.
  const PanoramaSettings& saved = state().lastSaved ? *state().lastSaved : defaultPanoramaSettings;
  if (current == saved) return;
  writeChangedSettings(state().lastSaved, current);
  state().lastSaved = current;
}

void writeChangedSettings(const std::optional<PanoramaSettings>& previous, const PanoramaSettings& current) {
  const PanoramaSettings old = previous ? *previous : differingEverywhere(current);
  auto& prefs = panoPrefs();
  // Doubles compare numerically, so a NaN on either side always writes.
  const auto writeDouble = [&](const char* key, double was, double now) {
    if (!(was == now)) prefs.setDouble(key, now);
  };
  const auto writeFlag = [&](const char* key, bool was, bool now) {
    if (was != now) prefs.setInt(key, flag(now));
  };
  writeDouble("h", old.horizontalSweep, current.horizontalSweep);
  writeDouble("v", old.verticalSweep, current.verticalSweep);
  writeFlag("full360", old.full360, current.full360);
  if (old.overlap != current.overlap) prefs.setInt("overlap", current.overlap);
  writeDouble("clickdegH", old.clickdegH, current.clickdegH);
  writeDouble("clickdegV", old.clickdegV, current.clickdegV);
  if (!(old.horizonElevation == current.horizonElevation)) {
    if (current.horizonElevation) {
      prefs.setDouble("horizonElevation", *current.horizonElevation);
    } else {
      // An unset horizon is stored as a missing key, since no number stands for it; the load then
      // leaves the field at its default.
      prefs.remove("horizonElevation");
    }
  }
  writeFlag("portrait", old.portrait, current.portrait);
  writeDouble("centerAz", old.centerAz, current.centerAz);
  writeDouble("centerEl", old.centerEl, current.centerEl);
  if (old.canvasProjection != current.canvasProjection) {
    // The enumerator's integer is what gets stored, so reordering the enum would change the
    // meaning of saved values.
    prefs.setInt("canvasProjection", static_cast<int>(current.canvasProjection));
  }
  writeFlag("fisheye", old.fisheye, current.fisheye);
  writeDouble("fisheyeFocal", old.fisheyeFocal, current.fisheyeFocal);
  writeDouble("fisheyeCircle", old.fisheyeCircle, current.fisheyeCircle);
}

void loadPanoramaSettings() {
  if (state().loaded) return;
  state().loaded = true;
  auto& prefs = panoPrefs();
  prefs.load();
  // Checked after the preferences are loaded, so only the reading of values is skipped. lastSaved
  // stays empty here, and the next save that finds a difference from the defaults writes all keys.
  if (state().touched) return;

  // Supplies the fallback for most missing keys; the flags and the projection have fixed fallbacks
  // instead.
  const PanoramaSettings now = panoramaSettingsNotifier().value();
  const auto readDouble = [&](const char* key, double fallback) { return prefs.getDouble(key).value_or(fallback); };
  // Only a stored 1 reads as true; any other number counts as false, and a missing key takes the
  // given default.
  const auto readFlag = [&](const char* key, long long missing) { return prefs.getInt(key).value_or(missing) == 1; };

  PanoramaSettings loaded;
  // Read ahead of the horizon elevation, which is snapped to this step.
  loaded.clickdegV = readDouble("clickdegV", now.clickdegV);
  if (const auto stored = prefs.getDouble("horizonElevation")) {
    loaded.horizonElevation = snapElevationToClick(*stored, loaded.clickdegV);
  }
  loaded.canvasProjection = projectionFromIndex(prefs.getInt("canvasProjection").value_or(0));
  loaded.horizontalSweep = readDouble("h", now.horizontalSweep);
  loaded.verticalSweep = readDouble("v", now.verticalSweep);
  if (const auto overlap = prefs.getInt("overlap")) {
    // The store returns a wider integer, so it is clamped before narrowing: 3000000000 becomes
    // 2147483647 instead of wrapping.
    loaded.overlap = static_cast<int>(std::clamp<long long>(*overlap, std::numeric_limits<int>::min(),
                                                            std::numeric_limits<int>::max()));
  } else {
    loaded.overlap = now.overlap;
  }
  loaded.centerAz = readDouble("centerAz", now.centerAz);
  loaded.centerEl = readDouble("centerEl", now.centerEl);
  loaded.fisheyeFocal = readDouble("fisheyeFocal", now.fisheyeFocal);
  loaded.fisheyeCircle = readDouble("fisheyeCircle", now.fisheyeCircle);
  // "clickdeg" is the key of the horizontal step before the vertical one existed.
  loaded.clickdegH = prefs.getDouble("clickdegH").value_or(readDouble("clickdeg", now.clickdegH));
  loaded.full360 = readFlag("full360", 0);
  loaded.fisheye = readFlag("fisheye", 0);
  loaded.portrait = readFlag("portrait", 1);

  // Published directly, not through setPanoramaSettings, so that loaded values do not count as
  // touched.
  panoramaSettingsNotifier().setValue(loaded);
  // Later saves compare against this copy and write only what changed since the load.
  state().lastSaved = loaded;
}

void resetPanoramaSettingsForTesting() {
  // Assigns new contents to the existing statics, so references handed out earlier still refer to
  // the live objects.
  state() = StoreState{};
  panoPrefs() = common::PrefixedPrefs("pano.");
  panoramaSettingsNotifier().setValue(defaultPanoramaSettings);
}

}  // namespace orvane::planning
