/*
 * Checks the rules that build the settings sheet: which ids get a row, how control and overlay
 * groups line up as sections, what status an id shows, and which ids have an info sheet. Nested
 * ids belong to a parent layer, so they get no row of their own, yet settingStatus still answers
 * for them. Statuses are worked out from a SettingStatusInputs value, which holds page settings
 * along with callbacks that say whether a control is on or pinned.
 */
#include "viewfinder/page/core/settings_sheet_rules.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace orvane::viewfinder {
namespace {

using K = SettingStatusKind;
using Section = SettingsSheetSection;

TEST(SettingsSheetRulesTest, NestedIdsSitOnlyUnderTheirParentLayers) {
  const std::vector<std::string_view> expected = {"sunMoonTrack", "sunMoonSweep", "sunImage",  "hideDaylight", "poleGuide",
                                                  "meteorSim",    "skyColors",    "rotationMode", "sceneDot"};
  EXPECT_EQ(nestedOptionIds(), expected);
  // begin and end come from two separate calls, so nestedOptionsOf must return the same underlying
  // sequence each time for them to form a valid range.
  EXPECT_EQ(std::vector<std::string_view>(nestedOptionsOf("stars").begin(), nestedOptionsOf("stars").end()),
            (std::vector<std::string_view>{"hideDaylight", "poleGuide"}));
  EXPECT_TRUE(nestedOptionsOf("peaks").empty());
  // The sweep and the pole guide are never overlay layers of the panels.
  EXPECT_TRUE(std::count(vrHiddenLayerIds().begin(), vrHiddenLayerIds().end(), "sunMoonSweep"));
  EXPECT_TRUE(std::count(vrHiddenLayerIds().begin(), vrHiddenLayerIds().end(), "poleGuide"));
  EXPECT_EQ(settingRowId("peaks"), "vr.setting.peaks");
}

TEST(SettingsSheetRulesTest, RowsSkipNestedIdsCaptureAndUnavailableIds) {
  // Three different reasons remove ids here: capture is skipped although it is available,
  // sunMoonSweep and poleGuide are nested, and play is refused by the predicate. The remaining two
  // keep their order.
  const std::vector<std::string> ids = {"fullscreen", "capture", "sunMoonSweep", "poleGuide", "search", "play"};
  const auto available = [](std::string_view id) { return id != "play"; };
  EXPECT_EQ(settingRowIds(ids, available), (std::vector<std::string>{"fullscreen", "search"}));
}

TEST(SettingsSheetRulesTest, SectionsFollowTheVisibleGroups) {
  const std::vector<SettingsControlGroup> groups = {
      {"Background", {"background"}},
      {"Controls", {"fullscreen", "capture"}},
      {"Terrain", {"terrainMode", "elevationSource"}},
      {"Map objects", {"peaks", "sceneDot"}},
  };
  const auto all = [](std::string_view) { return true; };
  const SettingsSheetLayout full = settingsSheetLayout(groups, all);
  EXPECT_EQ(full.headerGroup, "Background");
  // Background becomes the header instead of a section, composition comes straight after Controls,
  // and the other three overlay groups close the list after the last control group.
  const std::vector<Section> expected = {
      {Section::Kind::controlGroup, "Controls"},    {Section::Kind::overlayGroup, "composition"},
      {Section::Kind::controlGroup, "Terrain"},     {Section::Kind::controlGroup, "Map objects"},
      {Section::Kind::overlayGroup, "celestial"},   {Section::Kind::overlayGroup, "conditions"},
      {Section::Kind::overlayGroup, "manMade"},
  };
  EXPECT_EQ(full.sections, expected);

  // No available control: no "Controls" and so no "composition"; a group of
  // nested ids only is not visible; no background: no header.
  const std::set<std::string_view> off = {"fullscreen", "capture", "background", "peaks"};
  const SettingsSheetLayout reduced =
      settingsSheetLayout(groups, [&](std::string_view id) { return !off.contains(id); });
  EXPECT_EQ(reduced.headerGroup, std::nullopt);
  const std::vector<Section> rest = {{Section::Kind::controlGroup, "Terrain"},
                                     {Section::Kind::overlayGroup, "celestial"},
                                     {Section::Kind::overlayGroup, "conditions"},
                                     {Section::Kind::overlayGroup, "manMade"}};
  EXPECT_EQ(reduced.sections, rest);

  // "capture" alone still makes "Controls" visible, though it has no row.
  const std::set<std::string_view> onlyCapture = {"fullscreen"};
  const SettingsSheetLayout capture =
      settingsSheetLayout(groups, [&](std::string_view id) { return !onlyCapture.contains(id); });
  EXPECT_EQ(capture.sections.at(0), (Section{Section::Kind::controlGroup, "Controls"}));
}

TEST(SettingsSheetRulesTest, StatusOfEveryId) {
  // Fields not set here keep their defaults, and some expectations rest on those, such as sceneDot
  // and poleGuide being on and the meteor factor reading 1.0.
  SettingStatusInputs in;
  in.background = K::backgroundStreetView;
  in.satelliteOnTerrain = true;
  in.demSourceName = "copernicus";
  in.farTerrain = true;
  // The choice is a code; the status shows the label of the source with that code, here H-alpha.
  in.sunImageChoice = "GONGHA";
  in.sunImageSources = {{"HMIIC", "Sunspots"}, {"GONGHA", "H-alpha"}};
  in.aerialSimulation = true;
  in.framePortrait = true;
  // peaks and sunMoonTrack follow this callback. farTerrain and aerialSimulation are not listed in
  // it but still read on below, because they follow their own fields.
  in.isControlOn = [](std::string_view id) { return id == "peaks" || id == "sunMoonTrack"; };
  // Pinning decides the status of ids that show no on or off state: search reads pinnedToVr
  // because it is listed here, while play reads hidden.
  in.isPinned = [](std::string_view id) { return id == "search" || id == "capture"; };

  struct Case {
    std::string_view id;
    SettingStatus status;
  };
  // An id the function does not know gets the empty status, as aspectRatio does, which is distinct
  // from hidden.
  const std::vector<Case> cases = {
      {"background", {K::backgroundStreetView, ""}},
      {"terrainMode", {K::terrainSatellite, ""}},
      {"elevationSource", {K::plain, "Copernicus30"}},
      {"farTerrain", {K::on, ""}},
      {"onlineBuildingModels", {K::off, ""}},
      {"myBuildingModels", {K::off, ""}},
      {"osm", {K::off, ""}},
      {"modelEdges", {K::off, ""}},
      {"peaks", {K::on, ""}},
      {"sunMoonSweep", {K::off, ""}},
      {"sunMoonTrack", {K::on, ""}},
      {"sceneDot", {K::on, ""}},
      {"sunImage", {K::plain, "H-alpha"}},
      {"meteorSim", {K::meteorAccelerated, "1.0"}},
      {"hideDaylight", {K::off, ""}},
      {"skyColors", {K::off, ""}},
      {"poleGuide", {K::on, ""}},
      {"dofBokeh", {K::off, ""}},
      {"panoramaSimulation", {K::off, ""}},
      {"aerialSimulation", {K::on, ""}},
      {"exposurePreview", {K::off, ""}},
      {"rotationMode", {K::portrait, ""}},
      {"fullscreen", {K::hidden, ""}},
      {"play", {K::hidden, ""}},
      {"sharpen", {K::hidden, ""}},
      {"search", {K::pinnedToVr, ""}},
      {"aimScene", {K::hidden, ""}},
      {"skyDrag", {K::hidden, ""}},
      {"cameraHeight", {K::hidden, ""}},
      {"dofDetails", {K::hidden, ""}},
      {"exposureDetails", {K::hidden, ""}},
      {"capture", {K::pinnedToVr, ""}},
      {"aspectRatio", {K::empty, ""}},
      {"unknown", {K::empty, ""}},
  };
  for (const Case& c : cases) EXPECT_EQ(settingStatus(in, c.id), c.status) << c.id;
}

TEST(SettingsSheetRulesTest, StatusFollowsThePageValues) {
  // Neither callback is set here, and peaks and capture must still get a status.
  SettingStatusInputs in;
  struct Case {
    std::function<void(SettingStatusInputs&)> change;
    std::string_view id;
    SettingStatus status;
  };
  // The rows also fix which setting wins. Hidden terrain beats flattening, and flattening beats
  // satellite. For meteors, a resolved mode of off cancels accumulation even with its switch on,
  // and the accelerated text with its factor shows instead. A meteor count of zero adds no text,
  // and a capped count gets a plus sign.
  const std::vector<Case> cases = {
      {[](auto& i) { i.terrainShown = false, i.terrainFlattened = true; }, "terrainMode", {K::off, ""}},
      {[](auto& i) { i.terrainFlattened = true, i.satelliteOnTerrain = true; }, "terrainMode", {K::terrainFlatSurface, ""}},
      {[](auto&) {}, "terrainMode", {K::terrainRelief, ""}},
      {[](auto& i) { i.demSourceName = "esriTerrain3d"; }, "elevationSource", {K::plain, "Esri Terrain3D"}},
      {[](auto& i) { i.demSourceName = "terrarium"; }, "elevationSource", {K::plain, "TerrariumTile"}},
      {[](auto&) {}, "elevationSource", {K::plain, "Srtm90"}},
      {[](auto& i) { i.sceneDotMode = SceneDotMode::off; }, "sceneDot", {K::off, ""}},
      {[](auto&) {}, "rotationMode", {K::landscape, ""}},
      {[](auto& i) { i.poleGuide = false; }, "poleGuide", {K::off, ""}},
      // The sun image: none stored, or a code no source lists.
      {[](auto&) {}, "sunImage", {K::sunImageDefault, ""}},
      {[](auto& i) { i.sunImageChoice = "OLD", i.sunImageSources = {{"HMIIC", "Sunspots"}}; }, "sunImage",
       {K::sunImageDefault, ""}},
      // Meteors: accumulating, by count; else accelerated; else off.
      {[](auto& i) { i.meteorAccumulateOn = true; }, "meteorSim", {K::meteorAccumulate, ""}},
      {[](auto& i) { i.meteorAccumulateOn = true, i.meteorCount = 37; }, "meteorSim",
       {K::meteorAccumulate, "  \u00b7  37"}},
      {[](auto& i) { i.meteorAccumulateOn = true, i.meteorCount = 500, i.meteorCountCapped = true; }, "meteorSim",
       {K::meteorAccumulate, "  \u00b7  500+"}},
      {[](auto& i) { i.meteorAccumulateOn = true, i.resolvedMeteorMode = MeteorSimMode::off, i.accelerationFactor = 60; },
       "meteorSim", {K::meteorAccelerated, "60"}},
      {[](auto& i) { i.storedMeteorMode = MeteorSimMode::realTime; }, "meteorSim", {K::off, ""}},
      // Without a catalogue or pins everything reads off or hidden.
      {[](auto&) {}, "peaks", {K::off, ""}},
      {[](auto&) {}, "capture", {K::hidden, ""}},
  };
  for (const Case& c : cases) {
    // A fresh copy for each case keeps one change from leaking into the next.
    SettingStatusInputs changed = in;
    c.change(changed);
    EXPECT_EQ(settingStatus(changed, c.id), c.status) << c.id << " " << c.status.text;
  }
}

TEST(SettingsSheetRulesTest, AccelerationFactorTexts) {
  struct Case {
    double factor;
    std::string_view text;
  };
  // From 100 up the factor is rounded to tens with halves going up, so 125 gives 130; from 2 up it
  // is rounded to whole numbers, and below 2 it keeps one decimal. The unrounded factor picks the
  // range, which is why 1.96 reads 2.0 while 2 reads 2.
  for (const Case& c : std::vector<Case>{{250, "250"}, {123, "120"}, {125, "130"}, {100, "100"}, {99.6, "100"},
                                         {12.4, "12"}, {10, "10"}, {3.6, "4"}, {2, "2"}, {1.5, "1.5"}, {1.96, "2.0"}}) {
    EXPECT_EQ(accelerationFactorText(c.factor), c.text) << c.factor;
  }
}

TEST(SettingsSheetRulesTest, OnlySevenIdsHaveAnInfoSheet) {
  // The order matters: each index is cast to a SettingInfo below, so this list must follow the
  // order of the enumerators.
  const std::vector<std::string_view> withInfo = {"elevationSource", "sunMoonSweep", "sunImage", "meteorSim",
                                                  "hideDaylight",    "skyColors",    "poleGuide"};
  for (std::size_t i = 0; i < withInfo.size(); ++i) {
    EXPECT_EQ(settingInfo(withInfo[i]), static_cast<SettingInfo>(i)) << withInfo[i];
  }
  // sunMoonTrack shows that being a nested option does not by itself bring an info sheet.
  for (std::string_view id : {"peaks", "sunMoonTrack", "background", "capture"}) {
    EXPECT_EQ(settingInfo(id), std::nullopt) << id;
  }
}

}  // namespace
}  // namespace orvane::viewfinder
