#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "viewfinder/page/core/viewfinder_controls.h"
#include "viewfinder/page/core/viewfinder_setting_rules.h"

namespace orvane::viewfinder {

// The settings sheet's rows that sit under an overlay layer instead of
// standing on their own, in row order.
struct NestedSettingRows {
  std::string_view parentLayer;
  std::span<const std::string_view> ids;
};
std::span<const NestedSettingRows> nestedSettingRows();
// Every nested id ("sunMoonTrack", "sunMoonSweep", "sunImage", "hideDaylight",
// "poleGuide", "meteorSim", "skyColors", "rotationMode", "sceneDot").
const std::vector<std::string_view>& nestedOptionIds();
bool isNestedOptionId(std::string_view id);
// The nested ids under `layerId`; empty for a layer without any.
std::span<const std::string_view> nestedOptionsOf(std::string_view layerId);

// The overlay layers the sheet's overlay panels never list, and those they
// list besides the panels' own: vrHiddenLayerIds and vrExtraLayerIds of the
// controls catalogue.

// The UI identifier of a setting row: "vr.setting." and the control id.
std::string settingRowId(std::string_view controlId);

// A control group of the rail: its id and its control ids in order.
struct SettingsControlGroup {
  std::string id;
  std::vector<std::string> controlIds;
};

// A section of the sheet: a control group or one of the overlay groups
// ("composition", "celestial", "conditions", "manMade").
struct SettingsSheetSection {
  enum class Kind { controlGroup, overlayGroup };
  Kind kind = Kind::controlGroup;
  std::string id;
  bool operator==(const SettingsSheetSection&) const = default;
};

// How the sheet is laid out from the rail's groups.
struct SettingsSheetLayout {
  // The "Background" group when it is visible: shown above the sections.
  std::optional<std::string> headerGroup;
  std::vector<SettingsSheetSection> sections;
};

// The visible groups (those with an available, top-level id) in order, the
// "Background" one as the header; "composition" right after "Controls"
// (and only with it), then "celestial", "conditions" and "manMade".
SettingsSheetLayout settingsSheetLayout(std::span<const SettingsControlGroup> groups,
                                        const std::function<bool(std::string_view)>& isAvailable);

// The ids of a list that get a row of their own: not nested, not "capture"
// (it never has a row), available; in list order.
std::vector<std::string> settingRowIds(std::span<const std::string> controlIds,
                                       const std::function<bool(std::string_view)>& isAvailable);

// What the status line of a row says. The members name the texts; `text` of
// SettingStatus holds what goes with them.
enum class SettingStatusKind {
  empty,
  on,
  off,
  plain,                  // `text` as it is (not translated)
  backgroundSynthetic,
  backgroundStreetView,
  backgroundPicture,
  backgroundGoogle3dTiles,
  backgroundCamera,
  terrainFlatSurface,
  terrainSatellite,
  terrainRelief,
  sunImageDefault,
  meteorAccumulate,       // "Accumulate" followed by `text` ("" or "  ·  N" with "+" when capped)
  meteorAccelerated,      // `text` is the factor placeholder
  portrait,
  landscape,
  pinnedToVr,
  hidden,
};

struct SettingStatus {
  SettingStatusKind kind = SettingStatusKind::empty;
  std::string text;
  bool operator==(const SettingStatus&) const = default;
};

// The page values the status lines read.
struct SettingStatusInputs {
  // The background choice's text, one of the background members.
  SettingStatusKind background = SettingStatusKind::backgroundSynthetic;
  bool terrainShown = true;
  bool terrainFlattened = false;
  bool satelliteOnTerrain = false;
  std::string demSourceName = "srtm90";  // the stored terrain model name
  bool farTerrain = false;
  SceneDotMode sceneDotMode = SceneDotMode::small;
  std::optional<std::string> sunImageChoice;
  // The offered sun image sources, in order: their codes and plain labels.
  std::vector<std::pair<std::string, std::string>> sunImageSources;
  bool meteorAccumulateOn = false;
  MeteorSimMode resolvedMeteorMode = MeteorSimMode::accelerated;
  MeteorSimMode storedMeteorMode = MeteorSimMode::accelerated;
  int meteorCount = 0;
  bool meteorCountCapped = false;
  double accelerationFactor = 1;
  bool hideDaylight = false;
  bool realisticSkyColors = false;
  bool poleGuide = true;
  bool dofBokeh = false;
  bool panoramaSimulation = false;
  bool aerialSimulation = false;
  bool exposurePreview = false;
  bool framePortrait = false;
  // The control catalogue's on-state and the pinned test of an id.
  std::function<bool(std::string_view)> isControlOn;
  std::function<bool(std::string_view)> isPinned;
};

// The status line of the row of `controlId`; empty for an id without one.
SettingStatus settingStatus(const SettingStatusInputs& inputs, std::string_view controlId);

// The plain name shown for a stored terrain model name ("Srtm90",
// "Copernicus30", "TerrariumTile", "Esri Terrain3D"; "Srtm90" for others).
std::string_view demSourceStatusName(std::string_view storedName);

// The acceleration factor as the meteor status shows it: from 100 to the
// nearest ten, from 10 whole, from 2 without decimals, below with one.
std::string accelerationFactorText(double factor);

// The info sheet of a row: the ids with one and what they show.
enum class SettingInfo { elevationSource, sunMoonSweep, sunImage, meteorSim, hideDaylight, skyColors, poleGuide };
std::optional<SettingInfo> settingInfo(std::string_view controlId);

}  // namespace orvane::viewfinder
