/*
 * Turns raw preference values into viewfinder choices and choices back into what the store keeps.
 * The functions hold no state between calls and do no reading or writing of their own: a caller
 * passes stored values or a lookup callback, and gets back a usable value, or the values and flags
 * it has to write. Choices kept as text go through name tables shared by both directions, numbers
 * are checked and limited, and ids pinned by older versions are brought up to date on load.
 */
#include "viewfinder/page/core/viewfinder_setting_rules.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <numbers>
#include <utility>

#include "base/json_parse.h"

namespace orvane::viewfinder {
namespace {

// Scans the table in order; a member that is not listed gives an empty view. The views refer to
// string literals, so they stay valid after the call.
template <typename Member, std::size_t N>
std::string_view nameOf(const std::array<std::pair<Member, std::string_view>, N>& names, Member member) {
  for (const auto& [candidate, name] : names) {
    if (candidate == member) return name;
  }
  return {};
}

// The match is exact and case-sensitive. An unknown name gives none rather than a default, so that
// each caller picks its own fallback.
template <typename Member, std::size_t N>
std::optional<Member> memberNamed(const std::array<std::pair<Member, std::string_view>, N>& names,
                                  std::string_view name) {
  for (const auto& [member, candidate] : names) {
    if (candidate == name) return member;
  }
  return std::nullopt;
}

// These texts are what the store holds. Changing one makes values already saved under the old text
// unknown, and they then load as the fallback of the matching FromName function.
constexpr std::array<std::pair<ViewfinderProjection, std::string_view>, 3> kProjections{{
    {ViewfinderProjection::rectilinear, "rectilinear"},
    {ViewfinderProjection::fisheye, "fisheye"},
    {ViewfinderProjection::sphere360, "sphere360"},
}};
constexpr std::array<std::pair<ViewfinderRotationMode, std::string_view>, 3> kRotationModes{{
    {ViewfinderRotationMode::autoRotate, "auto"},
    {ViewfinderRotationMode::portrait, "portrait"},
    {ViewfinderRotationMode::landscape, "landscape"},
}};
constexpr std::array<std::pair<SceneDotMode, std::string_view>, 2> kSceneDotModes{{
    {SceneDotMode::off, "off"},
    {SceneDotMode::small, "small"},
}};
// realTime is listed so that meteorSimModeName can name it, but meteorSimModeFromName reads that
// text as off. A resolved realTime therefore does not survive a save and a load.
constexpr std::array<std::pair<MeteorSimMode, std::string_view>, 3> kMeteorSimModes{{
    {MeteorSimMode::off, "off"},
    {MeteorSimMode::realTime, "realTime"},
    {MeteorSimMode::accelerated, "accelerated"},
}};
constexpr std::array<std::pair<AerialFlightGear, std::string_view>, 3> kFlightGears{{
    {AerialFlightGear::cine, "cine"},
    {AerialFlightGear::normal, "normal"},
    {AerialFlightGear::sport, "sport"},
}};
constexpr std::array<std::pair<AerialStickMode, std::string_view>, 3> kStickModes{{
    {AerialStickMode::mode2, "mode2"},
    {AerialStickMode::mode1, "mode1"},
    {AerialStickMode::mode3, "mode3"},
}};
constexpr std::array<std::pair<AerialStickAxis, std::string_view>, 3> kStickAxes{{
    {AerialStickAxis::horizontal, "horizontal"},
    {AerialStickAxis::vertical, "vertical"},
    {AerialStickAxis::yaw, "yaw"},
}};

// Radians, about -40°. Applies to the rectilinear and the fisheye projection.
constexpr double kMinFlatViewPitch = -0.7;

// The pinned ids as an ordered set: insertion order is display order.
class PinnedIds {
 public:
  // Goes through add, so a repeated id keeps only its first place: {a, b, a} becomes {a, b}.
  explicit PinnedIds(const std::vector<std::string>& ids) {
    for (const std::string& id : ids) add(id);
  }
  bool contains(std::string_view id) const { return std::find(ids_.begin(), ids_.end(), id) != ids_.end(); }
  void add(std::string_view id) {
    if (!contains(id)) ids_.emplace_back(id);
  }
  // Whether any of `ids` was there.
  bool removeAll(std::initializer_list<std::string_view> ids) {
    // remove_if moves the kept ids forward without changing their order and returns the new end.
    const auto end = std::remove_if(ids_.begin(), ids_.end(), [&](const std::string& id) {
      return std::find(ids.begin(), ids.end(), id) != ids.end();
    });
    // Has to be worked out before the erase, which invalidates `end`.
    const bool removed = end != ids_.end();
    ids_.erase(end, ids_.end());
    return removed;
  }
  const std::vector<std::string>& ids() const { return ids_; }

 private:
  // No id occurs twice: the constructor and add are the only ways in, and add checks first.
  std::vector<std::string> ids_;
};

}  // namespace

// Half the side over the focal length is 18 / 50 = 0.36, which gives about 0.69 rad or 39.6°.
double defaultViewfinderFovY() { return 2 * std::atan(0.36); }

std::optional<int> storedWholeNumber(std::optional<double> stored) {
  if (!stored || !std::isfinite(*stored)) return std::nullopt;
  const double rounded = std::round(*stored);
  // Compared while still a double, because converting a value outside the range of int is
  // undefined. Halves round away from zero, so 2.5 gives 3 and -2.5 gives -3.
  if (rounded < std::numeric_limits<int>::min() || rounded > std::numeric_limits<int>::max()) return std::nullopt;
  return static_cast<int>(rounded);
}

double clampExposureShutter(double seconds) {
  // NaN needs its own test: every comparison with it is false, so std::clamp would hand it back
  // unchanged. Infinities need none and end at the limits.
  if (std::isnan(seconds)) return kDefaultExposureShutter;
  return std::clamp(seconds, kMinExposureShutter, kMaxExposureShutter);
}

std::string_view projectionName(ViewfinderProjection projection) { return nameOf(kProjections, projection); }
ViewfinderProjection projectionFromName(std::string_view name) {
  return memberNamed(kProjections, name).value_or(ViewfinderProjection::rectilinear);
}

std::string_view rotationModeName(ViewfinderRotationMode mode) { return nameOf(kRotationModes, mode); }
ViewfinderRotationMode viewfinderRotationMode(std::optional<std::string_view> storedMode,
                                              std::optional<bool> storedLock) {
  // A stored text that names no mode is treated like a missing one, so the older lock flag still
  // decides: "sideways" with the lock set gives portrait.
  if (storedMode) {
    if (const auto mode = memberNamed(kRotationModes, *storedMode)) return *mode;
  }
  return storedLock.value_or(false) ? ViewfinderRotationMode::portrait : ViewfinderRotationMode::autoRotate;
}

std::string_view sceneDotModeName(SceneDotMode mode) { return nameOf(kSceneDotModes, mode); }
SceneDotMode sceneDotModeFromName(std::string_view name) {
  return memberNamed(kSceneDotModes, name).value_or(SceneDotMode::small);
}

MeteorSimMode meteorSimModeFromName(std::string_view name) {
  return name == "off" || name == "realTime" ? MeteorSimMode::off : MeteorSimMode::accelerated;
}
std::string_view meteorSimModeName(MeteorSimMode mode) { return nameOf(kMeteorSimModes, mode); }
MeteorSimMode resolveMeteorSimMode(MeteorSimMode stored, bool meteorLayerActive) {
  // The simulation belongs to the meteor layer: with the layer off nothing
  // falls, however fast the stored mode would run it.
  if (!meteorLayerActive) return MeteorSimMode::off;
  // With the layer on, a stored off also gives realTime: in the store, off only means not
  // accelerated.
  return stored == MeteorSimMode::accelerated ? MeteorSimMode::accelerated : MeteorSimMode::realTime;
}

std::string_view aerialFlightGearName(AerialFlightGear gear) { return nameOf(kFlightGears, gear); }
AerialFlightGear aerialFlightGearFromName(std::string_view name) {
  return memberNamed(kFlightGears, name).value_or(AerialFlightGear::normal);
}
std::string_view aerialStickModeName(AerialStickMode mode) { return nameOf(kStickModes, mode); }
AerialStickMode aerialStickModeFromName(std::string_view name) {
  return memberNamed(kStickModes, name).value_or(AerialStickMode::mode2);
}

std::string_view aerialStickAxisName(AerialStickAxis axis) { return nameOf(kStickAxes, axis); }
// The axis name is part of the key, as in "vf_aerialExpo_yaw", so renaming an entry of kStickAxes
// would leave the stored exponents behind under the old key.
std::string aerialExpoKey(AerialStickAxis axis) { return "vf_aerialExpo_" + std::string(aerialStickAxisName(axis)); }

double defaultAerialExpo(AerialStickAxis axis) { return axis == AerialStickAxis::yaw ? 0.75 : 0.4; }

double aerialExpoFromStored(AerialStickAxis axis, std::optional<double> stored) {
  if (!stored || std::isnan(*stored)) return defaultAerialExpo(axis);
  return std::clamp(*stored, 0.0, 1.0);
}

double clampEmbeddedMapZoom(double zoom) { return std::clamp(zoom, 3.0, 21.0); }

ViewfinderLayerToggles layerTogglesFromStore(const std::function<std::optional<bool>(const char* key)>& storedBool) {
  // The first-run values come from the member initialisers of the struct, so they are defined in
  // one place only.
  const ViewfinderLayerToggles defaults;
  // Used only where a newer switch is missing. With the older switch stored as false and the
  // online one as true, online models show and the user's own do not.
  const bool models = storedBool(kPrefViewfinderShowModels).value_or(true);
  return {
      .showTerrain = storedBool(kPrefViewfinderShowTerrain).value_or(defaults.showTerrain),
      .showSatellite = storedBool(kPrefViewfinderShowSatellite).value_or(defaults.showSatellite),
      .showFarTerrain = storedBool(kPrefViewfinderShowFarTerrain).value_or(defaults.showFarTerrain),
      .showOnlineBuildingModels = storedBool(kPrefViewfinderShowOnlineBuildingModels).value_or(models),
      .showMyBuildingModels = storedBool(kPrefViewfinderShowMyBuildingModels).value_or(models),
      .showOsmBuildings = storedBool(kPrefViewfinderShowOsm).value_or(defaults.showOsmBuildings),
      .showModelEdges = storedBool(kPrefViewfinderShowModelEdges).value_or(defaults.showModelEdges),
      .showPeaks = storedBool(kPrefViewfinderShowPeaks).value_or(defaults.showPeaks),
      .flattenTerrain = storedBool(kPrefViewfinderFlattenTerrain).value_or(defaults.flattenTerrain),
      .showSunMoonTrack = storedBool(kPrefViewfinderShowSunMoonTrack).value_or(defaults.showSunMoonTrack),
  };
}

std::vector<std::pair<const char*, bool>> layerToggleWrites(const ViewfinderLayerToggles& toggles) {
  // Lists every toggle, changed or not. As both newer model keys are among them, a load after this
  // save no longer depends on the older switch.
  return {
      {kPrefViewfinderShowTerrain, toggles.showTerrain},
      {kPrefViewfinderShowSatellite, toggles.showSatellite},
      {kPrefViewfinderShowFarTerrain, toggles.showFarTerrain},
      // Older versions read only this switch for every model.
      {kPrefViewfinderShowModels, toggles.showOnlineBuildingModels},
      {kPrefViewfinderShowOnlineBuildingModels, toggles.showOnlineBuildingModels},
      {kPrefViewfinderShowMyBuildingModels, toggles.showMyBuildingModels},
      {kPrefViewfinderShowOsm, toggles.showOsmBuildings},
      {kPrefViewfinderShowModelEdges, toggles.showModelEdges},
      {kPrefViewfinderShowPeaks, toggles.showPeaks},
      {kPrefViewfinderFlattenTerrain, toggles.flattenTerrain},
      {kPrefViewfinderShowSunMoonTrack, toggles.showSunMoonTrack},
  };
}

bool sweepEnabledFromStore(std::optional<bool> stored, std::optional<std::string_view> olderBodies) {
  // A stored false wins, whatever the older setting says.
  if (stored) return *stored;
  // Any text other than "off" counts as on, even an empty one; only a missing setting gives false.
  return olderBodies && *olderBodies != "off";
}

// Half the side over the focal length: 18 / 3000 = 0.006, about 0.69° in all.
double minStoredViewfinderFovY() { return 2 * std::atan(0.006); }

double maxStoredViewfinderFovY(ViewfinderProjection projection) {
  // There is no default case, so compilers that check switches over enums can point out a
  // projection added later. The fisheye leaves the switch for the return below.
  switch (projection) {
    case ViewfinderProjection::rectilinear:
      // About 2.3 rad or 132°, the view of an 8 mm lens on the 36 mm side (18 / 8 = 2.25).
      return 2 * std::atan(2.25);
    case ViewfinderProjection::sphere360:
      return std::numbers::pi;
    case ViewfinderProjection::fisheye:
      break;
  }
  return std::numeric_limits<double>::max();
}

double clampStoredViewfinderFovY(double fovY, ViewfinderProjection projection) {
  if (std::isnan(fovY)) return defaultViewfinderFovY();
  // The same angle can fare differently by projection: 3 rad is kept for the fisheye and the
  // sphere, but cut to about 2.3 for rectilinear.
  return std::clamp(fovY, minStoredViewfinderFovY(), maxStoredViewfinderFovY(projection));
}

// Inverts fovY = 2·atan(side / 2f). The default view gives 36 / (2 · 0.36) = 50 mm. The angle has
// to lie above 0 and below π, as the tangent is zero at one end and has no finite value at the
// other.
double focalLengthForFovY(double fovY, double frameSideMm) { return frameSideMm / (2 * std::tan(fovY / 2)); }

double clampStoredViewfinderPitch(double pitch, ViewfinderProjection projection) {
  if (std::isnan(pitch)) return kDefaultViewfinderPitch;
  // A pitch of -1 is therefore kept on the sphere but raised to -0.7 in the other projections.
  const double lowest = projection == ViewfinderProjection::sphere360 ? -std::numbers::pi / 2 : kMinFlatViewPitch;
  return std::clamp(pitch, lowest, std::numbers::pi / 2);
}

ViewfinderViewSave viewfinderViewSave(const ViewfinderStoredLens& stored, const ViewfinderViewChange& change) {
  // Starts from the stored lens, so whatever is not replaced below keeps its stored value.
  ViewfinderViewSave save{.lens = stored};
  if (change.projectionChanged) {
    save.lens.projection = change.projection;
    save.writeProjection = true;
  }
  // With rectilinear stored and a fisheye view that the user did not choose now, both tests fail:
  // nothing is marked for writing and the stored lens comes back as it was.
  if (change.projectionChanged || change.projection == stored.projection) {
    save.lens.fovY = change.fovY;
    // In the other projections focalMm keeps its stored value, although writeLens covers its key
    // too.
    if (change.projection == ViewfinderProjection::rectilinear) {
      save.lens.focalMm = focalLengthForFovY(change.fovY, change.frameWidthMm);
    }
    save.writeLens = true;
  }
  return save;
}

int exposureIsoFromStore(std::optional<double> stored) {
  // Infinities give the default here, not a limit as in clampExposureShutter. Finite values go to
  // the nearest limit: 1e12 gives 51200, and 99.6 rounds to 100.
  if (!stored || !std::isfinite(*stored)) return kDefaultExposureIso;
  // Clamped before rounding, so that no stored number overflows the integer.
  return static_cast<int>(std::lround(std::clamp(*stored, double{kMinExposureIso}, double{kMaxExposureIso})));
}

double clampSettingsSheetExtent(double extent) {
  if (std::isnan(extent)) return kDefaultSettingsSheetExtent;
  return std::clamp(extent, kMinSettingsSheetExtent, kMaxSettingsSheetExtent);
}

double clampDofAperture(double fNumber) {
  if (std::isnan(fNumber)) return kDefaultDofAperture;
  return std::clamp(fNumber, kMinDofAperture, kMaxDofAperture);
}

int aerialSpeedMultiplierFromStore(std::optional<double> stored) {
  if (!stored || !std::isfinite(*stored)) return 1;
  const double rounded = std::round(*stored);
  // A value out of range falls back to 1, not to the nearest limit: 4.4 gives 4, but 4.5 rounds to
  // 5 and so gives 1.
  return rounded >= 1 && rounded <= 4 ? static_cast<int>(rounded) : 1;
}

std::optional<std::string_view> storedBackgroundName(ViewfinderBackground background) {
  switch (background) {
    case ViewfinderBackground::synthetic:
    case ViewfinderBackground::streetView:
    case ViewfinderBackground::google3dTiles:
      return viewfinderBackgroundName(background);
    case ViewfinderBackground::picture:
    case ViewfinderBackground::camera:
      break;
  }
  return std::nullopt;
}

ViewfinderBackground restoredBackground(std::optional<std::string_view> stored) {
  const std::optional<ViewfinderBackground> background =
      stored ? viewfinderBackgroundFromName(*stored) : std::nullopt;
  // Recognising the name is not enough: a text that names the picture or the camera also ends at
  // the synthetic view. An empty optional equals neither member, so the dereference happens only
  // when there is a value.
  if (background == ViewfinderBackground::streetView || background == ViewfinderBackground::google3dTiles) {
    return *background;
  }
  return ViewfinderBackground::synthetic;
}

// The order is the display order. upkeepPinnedSettings also adds this list to stored pins under
// the third seeding flag. Once that flag is set, an id added here reaches a stored list only
// through a seeding of its own.
std::vector<std::string> defaultPinnedSettings() {
  return {"background",   "rotationMode", "play",         "sharpen",           "search",
          "aimScene",     "skyDrag",      "cameraHeight", "panoramaSimulation", "aerialSimulation"};
}

std::optional<std::vector<std::string>> pinnedSettingsFromText(std::string_view text) {
  // None and an empty list differ: none makes upkeepPinnedSettings start from the defaults, while
  // "[]" is a stored list without pins.
  if (text.empty()) return std::nullopt;
  const nlohmann::json decoded = base::parseJsonOrDiscarded<nlohmann::json>(text);
  if (!decoded.is_array()) return std::nullopt;
  std::vector<std::string> ids;
  ids.reserve(decoded.size());
  // An item that is not a string is kept as its JSON text, so the number 5 becomes the id "5".
  for (const nlohmann::json& item : decoded) ids.push_back(item.is_string() ? item.get<std::string>() : item.dump());
  return ids;
}

std::string pinnedSettingsText(const std::vector<std::string>& pinned) {
  // Compact output with non-ASCII characters left unescaped. The replace handler puts U+FFFD in
  // place of invalid UTF-8, where the default handler would throw.
  return nlohmann::json(pinned).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::vector<std::string> withSettingPinned(std::vector<std::string> pinned, std::string_view id, bool pin) {
  // Passing through PinnedIds also drops repeated ids from the incoming list, whichever way `pin`
  // goes.
  PinnedIds ids(pinned);
  if (pin) {
    ids.add(id);
  } else {
    ids.removeAll({id});
  }
  return ids.ids();
}

PinnedSettingsUpkeep upkeepPinnedSettings(const std::optional<std::vector<std::string>>& stored,
                                          const std::function<bool(const char* flag)>& seeded) {
  const std::vector<std::string> defaults = defaultPinnedSettings();
  PinnedIds ids(stored.value_or(defaults));
  bool write = false;
  // Ids of older versions: merged controls take the new id, retired ones go.
  if (ids.removeAll({"sunSweep", "moonSweep"})) {
    ids.add("sunMoonSweep");
    write = true;
  }
  if (ids.removeAll({"terrain", "satellite", "flattenTerrain"})) {
    ids.add("terrainMode");
    write = true;
  }
  if (ids.removeAll({"models"})) {
    ids.add("onlineBuildingModels");
    ids.add("myBuildingModels");
    write = true;
  }
  if (ids.removeAll({"cityBuildings", "plateau", "nyc", "boston", "berlin"})) write = true;

  // Controls added by later versions reach the rail once, each under its own
  // flag, so that a user who unpins one later keeps it unpinned.
  PinnedSettingsUpkeep upkeep;
  // The flag is recorded even when the step adds nothing, so a decision not to add is also taken
  // only once. Only a step that returns true asks for a write.
  const auto seed = [&](const char* flag, const std::function<bool()>& step) {
    if (seeded(flag)) return;
    if (step()) write = true;
    upkeep.flagsToSet.push_back(flag);
  };
  // The returned step refers to the local `ids`, which works because seed runs it at once. It
  // returns true even if the id was already pinned, so the list is written either way.
  const auto adding = [&](std::string_view id) {
    return [&ids, id] {
      ids.add(id);
      return true;
    };
  };
  // Does nothing for a user without a stored list and leaves "capture" to the next seeding. With
  // nothing stored and no flags set, the result is the ten defaults followed by "capture", and all
  // nine flags are returned.
  seed(kPinSeedFlags[0], [&] {
    if (!stored || ids.contains("capture")) return false;
    ids.add("capture");
    return true;
  });
  // Has its own flag, so a user whose first flag is set but whose list lacks "capture" gets it
  // once more.
  seed(kPinSeedFlags[1], [&] {
    if (ids.contains("capture")) return false;
    ids.add("capture");
    return true;
  });
  // Appends each default that is missing, in default order; ids already pinned stay where they
  // are.
  seed(kPinSeedFlags[2], [&] {
    for (const std::string& id : defaults) ids.add(id);
    return true;
  });
  // If the previous seeding ran in this load, these ids are already there and the remaining steps
  // only record their flags. They add something for users whose third flag was set earlier.
  seed(kPinSeedFlags[3], adding("background"));
  seed(kPinSeedFlags[4], adding("skyDrag"));
  seed(kPinSeedFlags[5], adding("panoramaSimulation"));
  seed(kPinSeedFlags[6], adding("aerialSimulation"));
  seed(kPinSeedFlags[7], adding("rotationMode"));
  seed(kPinSeedFlags[8], adding("cameraHeight"));
  // The caller has to set flagsToSet as well as write the ids. Otherwise the seedings run again on
  // the next load and bring back pins the user has removed.
  upkeep.pinned = ids.ids();
  upkeep.write = write;
  return upkeep;
}

PictureCalibrations readPictureCalibrations(const nlohmann::json& decoded) {
  PictureCalibrations out;
  if (!decoded.is_object()) return out;
  for (const auto& [name, entry] : decoded.items()) {
    if (!entry.is_object()) continue;
    // Creates the entry before looking at its values, so an object without numbers stays as an
    // empty calibration. {"a": {"x": 1, "y": "2"}, "b": 3} gives only a, holding x = 1.
    std::map<std::string, double>& calibration = out[name];
    for (const auto& [key, value] : entry.items()) {
      if (value.is_number()) calibration[key] = value.get<double>();
    }
  }
  return out;
}

std::string pictureCalibrationsText(const PictureCalibrations& calibrations) {
  // The maps are sorted, so equal calibrations give equal text. JSON has no NaN or infinity: the
  // library writes them as null, which readPictureCalibrations then leaves out.
  return nlohmann::json(calibrations).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace orvane::viewfinder
