/*
 * Works out the content of the settings sheet: which controls get a row, in what order the
 * sections stand, and what status and info each row carries. The nested-option table at the top
 * drives the filtering, since an option listed there belongs under its parent layer and is left
 * out of the top-level rows. Availability, switch and pin states come in through callbacks or
 * input structs, so the functions hold no page state. The control ids are plain strings that have
 * to match between the table, settingStatus and settingInfo.
 */
#include "viewfinder/page/core/settings_sheet_rules.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "base/number_text.h"

namespace orvane::viewfinder {
namespace {

constexpr std::array<std::string_view, 3> kSunMoonRows = {"sunMoonTrack", "sunMoonSweep", "sunImage"};
constexpr std::array<std::string_view, 2> kStarsRows = {"hideDaylight", "poleGuide"};
constexpr std::array<std::string_view, 1> kMeteorRows = {"meteorSim"};
constexpr std::array<std::string_view, 1> kCloudsRows = {"skyColors"};
constexpr std::array<std::string_view, 2> kAspectRatioRows = {"rotationMode", "sceneDot"};
// Maps each parent layer to the options nested under it. The rows are spans over the arrays above,
// which therefore need static storage.
constexpr std::array<NestedSettingRows, 5> kNested = {{
    {"sunMoon", kSunMoonRows},
    {"stars", kStarsRows},
    {"meteor", kMeteorRows},
    {"clouds", kCloudsRows},
    {"aspectRatio", kAspectRatioRows},
}};

constexpr std::string_view kBackgroundGroup = "Background";
constexpr std::string_view kControlsGroup = "Controls";

bool contains(const std::vector<std::string_view>& ids, std::string_view id) {
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}

SettingStatus onOff(bool on) { return {on ? SettingStatusKind::on : SettingStatusKind::off, {}}; }

bool isOneOf(std::string_view id, std::initializer_list<std::string_view> ids) {
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}

SettingStatus meteorStatus(const SettingStatusInputs& in) {
  // Accumulation is tested first and so hides the accelerated status. It looks at the resolved
  // mode, while the accelerated case below looks at the stored one.
  if (in.meteorAccumulateOn && in.resolvedMeteorMode != MeteorSimMode::off) {
    if (in.meteorCount < 1) return {SettingStatusKind::meteorAccumulate, {}};
    // A capped count of 12 ends in "12+"; a count below 1 has returned above without any number.
    return {SettingStatusKind::meteorAccumulate,
            "  \u00b7  " + std::to_string(in.meteorCount) + (in.meteorCountCapped ? "+" : "")};
  }
  if (in.storedMeteorMode == MeteorSimMode::accelerated) {
    return {SettingStatusKind::meteorAccelerated, accelerationFactorText(in.accelerationFactor)};
  }
  return onOff(false);
}

SettingStatus sunImageStatus(const SettingStatusInputs& in) {
  if (in.sunImageChoice) {
    // A chosen code that is not in the source list drops through to the default status, just like
    // no choice at all.
    for (const auto& [code, label] : in.sunImageSources) {
      if (code == *in.sunImageChoice) return {SettingStatusKind::plain, label};
    }
  }
  return {SettingStatusKind::sunImageDefault, {}};
}

}  // namespace

std::span<const NestedSettingRows> nestedSettingRows() { return kNested; }

// The flat list is built from the table on the first call and kept, so a new table row is picked
// up without a second list to maintain. Its views point at string literals and stay valid.
const std::vector<std::string_view>& nestedOptionIds() {
  static const std::vector<std::string_view> ids = [] {
    std::vector<std::string_view> all;
    for (const NestedSettingRows& rows : kNested) all.insert(all.end(), rows.ids.begin(), rows.ids.end());
    return all;
  }();
  return ids;
}

bool isNestedOptionId(std::string_view id) { return contains(nestedOptionIds(), id); }

// An unknown layer, or one without nested options, gives an empty span.
std::span<const std::string_view> nestedOptionsOf(std::string_view layerId) {
  for (const NestedSettingRows& rows : kNested) {
    if (rows.parentLayer == layerId) return rows.ids;
  }
  return {};
}

std::string settingRowId(std::string_view controlId) { return "vr.setting." + std::string(controlId); }

std::vector<std::string> settingRowIds(std::span<const std::string> controlIds,
                                       const std::function<bool(std::string_view)>& isAvailable) {
  std::vector<std::string> rows;
  for (const std::string& id : controlIds) {
    // Checks the id before asking isAvailable, which is called unguarded and so must hold a
    // function. The rows keep the order of the given ids.
    if (isNestedOptionId(id) || id == "capture" || !isAvailable(id)) continue;
    rows.push_back(id);
  }
  return rows;
}

SettingsSheetLayout settingsSheetLayout(std::span<const SettingsControlGroup> groups,
                                        const std::function<bool(std::string_view)>& isAvailable) {
  SettingsSheetLayout layout;
  for (const SettingsControlGroup& group : groups) {
    // "capture" counts here: a group is visible by its available top-level
    // ids, even where none of them has a row.
    const bool visible = std::any_of(group.controlIds.begin(), group.controlIds.end(), [&](const std::string& id) {
      return !isNestedOptionId(id) && isAvailable(id);
    });
    if (!visible) continue;
    // The background group goes into the sheet's header instead of becoming a section.
    if (group.id == kBackgroundGroup) {
      layout.headerGroup = group.id;
      continue;
    }
    layout.sections.push_back({SettingsSheetSection::Kind::controlGroup, group.id});
    // The composition overlay directly follows Controls and depends on it: when Controls is not
    // visible, the loop has already moved on and neither is added.
    if (group.id == kControlsGroup) layout.sections.push_back({SettingsSheetSection::Kind::overlayGroup, "composition"});
  }
  // These three sections are appended whatever the groups hold, so they close the sheet even when
  // no group is visible.
  for (std::string_view overlay : {"celestial", "conditions", "manMade"}) {
    layout.sections.push_back({SettingsSheetSection::Kind::overlayGroup, std::string(overlay)});
  }
  return layout;
}

std::string_view demSourceStatusName(std::string_view storedName) {
  if (storedName == "copernicus") return "Copernicus30";
  if (storedName == "terrarium") return "TerrariumTile";
  if (storedName == "esriTerrain3d") return "Esri Terrain3D";
  // Any other stored name, an empty one included, is shown as this source.
  return "Srtm90";
}

std::string accelerationFactorText(double factor) {
  // Large factors are rounded to tens: 1234 becomes 123.4, then 123, then 1230. Below 2 one
  // decimal is kept, because whole numbers would hide the difference between 1.2 and 1.4.
  if (factor >= 100) return base::roundedText(std::round(factor / 10) * 10);
  if (factor >= 2) return base::roundedText(factor);
  return base::fixedTextTiesAway(factor, 1);
}

SettingStatus settingStatus(const SettingStatusInputs& in, std::string_view id) {
  // A callback that is not set counts as off, which also avoids calling an empty std::function.
  const auto controlOn = [&](std::string_view control) { return in.isControlOn && in.isControlOn(control); };
  if (id == "background") return {in.background, {}};
  if (id == "terrainMode") {
    // The tests run from strongest to weakest: hidden terrain reports off whatever its surface,
    // and a flattened one hides the choice between satellite and relief.
    if (!in.terrainShown) return onOff(false);
    if (in.terrainFlattened) return {SettingStatusKind::terrainFlatSurface, {}};
    return {in.satelliteOnTerrain ? SettingStatusKind::terrainSatellite : SettingStatusKind::terrainRelief, {}};
  }
  if (id == "elevationSource") return {SettingStatusKind::plain, std::string(demSourceStatusName(in.demSourceName))};
  if (id == "farTerrain") return onOff(in.farTerrain);
  if (isOneOf(id, {"onlineBuildingModels", "myBuildingModels", "osm", "modelEdges", "peaks", "sunMoonSweep",
                   "sunMoonTrack"})) {
    return onOff(controlOn(id));
  }
  if (id == "sceneDot") return onOff(in.sceneDotMode != SceneDotMode::off);
  if (id == "sunImage") return sunImageStatus(in);
  if (id == "meteorSim") return meteorStatus(in);
  if (id == "hideDaylight") return onOff(in.hideDaylight);
  if (id == "skyColors") return onOff(in.realisticSkyColors);
  if (id == "poleGuide") return onOff(in.poleGuide);
  if (id == "dofBokeh") return onOff(in.dofBokeh);
  if (id == "panoramaSimulation") return onOff(in.panoramaSimulation);
  if (id == "aerialSimulation") return onOff(in.aerialSimulation);
  if (id == "exposurePreview") return onOff(in.exposurePreview);
  if (id == "rotationMode") return {in.framePortrait ? SettingStatusKind::portrait : SettingStatusKind::landscape, {}};
  // These ids report whether they are pinned, not whether they are on; without an isPinned
  // callback they read as hidden.
  if (isOneOf(id, {"fullscreen", "play", "sharpen", "search", "aimScene", "skyDrag", "cameraHeight", "dofDetails",
                   "exposureDetails", "capture"})) {
    const bool pinned = in.isPinned && in.isPinned(id);
    return {pinned ? SettingStatusKind::pinnedToVr : SettingStatusKind::hidden, {}};
  }
  // An id not handled above gets a default-constructed status.
  return {};
}

// Only the ids listed here have an info entry; for the rest the empty result tells the caller
// there is none.
std::optional<SettingInfo> settingInfo(std::string_view id) {
  if (id == "elevationSource") return SettingInfo::elevationSource;
  if (id == "sunMoonSweep") return SettingInfo::sunMoonSweep;
  if (id == "sunImage") return SettingInfo::sunImage;
  if (id == "meteorSim") return SettingInfo::meteorSim;
  if (id == "hideDaylight") return SettingInfo::hideDaylight;
  if (id == "skyColors") return SettingInfo::skyColors;
  if (id == "poleGuide") return SettingInfo::poleGuide;
  return std::nullopt;
}

}  // namespace orvane::viewfinder
