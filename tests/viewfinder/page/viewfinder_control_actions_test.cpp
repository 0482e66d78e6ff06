// The controls of the page that open its exposure, Sun image, terrain mode and
// elevation source sheets and switch its exposure preview and scene dot, run
// as the rail and the settings sheet run them.

#include "viewfinder/page/ui/viewfinder_control_actions.h"

#include <gtest/gtest.h>

#include <QAbstractButton>

#include "common/settings/exposure_settings.h"
#include "geodata/elevation/elevation_sources.h"
#include "support/scoped_port_fill.h"
#include "viewfinder/page/ui/exposure_sheet.h"
#include "viewfinder/sky/ports.h"
#include "viewfinder_page_sheet_fixture.h"

namespace orvane::viewfinder {
namespace {

// Each test names a control to applyControl, lets the page lay out and finds the opened sheet
// through shown. Choices are made through the sheet's own chips or its onSelect callback. The
// outcome is then checked wherever it is kept: in the page state, in the preferences and in values
// shared beyond the page, such as the aperture and the elevation source.
class ViewfinderControlActionsTest : public testing::ViewfinderPageSheetTest {
 protected:
  void TearDown() override {
    // The aperture and the elevation source are held outside the page, so they would carry over
    // into later tests if they weren't set back.
    common::exposureAperture().setValue(8);
    geodata::setCurrentTerrainDemSource(geodata::TerrainDemSource::srtm90);
    for (const char* key :
         {"vf_sceneDotMode", "vf_showTerrain", "vf_showSatellite", "vf_flattenTerrain", "vf_demSource"}) {
      platform::Preferences::instance().remove(key);
    }
    ViewfinderPageSheetTest::TearDown();
  }
  // The page's colour at its centre.
  QColor centre() {
    // A state change has to be laid out before the grab, or the picture could still show the
    // previous veil.
    relayout();
    return page->grab().toImage().pixelColor(page->rect().center());
  }
  // Finds a chip by its exact label and returns null when there is none.
  static QAbstractButton* chip(const std::vector<QAbstractButton*>& chips, const QString& label) {
    for (QAbstractButton* button : chips) {
      if (button->text() == label) return button;
    }
    return nullptr;
  }
};

TEST_F(ViewfinderControlActionsTest, TheExposurePreviewVeilsTheViewByTheExposureAgainstTheReference) {
  openPage(std::nullopt);
  // Taken before the preview is switched on, as the colour that each veiled one is measured
  // against.
  const QColor plain = centre();
  // The aperture stays at f/8, so ISO and shutter alone make the difference. ISO 800 is 8 times
  // the reference, which is 2 to the power 3 and so +3 EV; 0.001 s is an eighth of 0.008 s and so
  // -3 EV.
  const struct {
    const char* name;
    int iso;
    double shutter;
    int lighter;  // the veil's sign: +1 white, -1 black, 0 none
  } cases[] = {
      {"+3 EV: ISO 800 at 1/125", 800, 0.008, +1},
      {"-3 EV: ISO 100 at 1/1000", 100, 0.001, -1},
      {"the reference: f/8, 1/125, ISO 100", 100, 0.008, 0},
  };
  applyControl(*page, "exposurePreview");
  EXPECT_TRUE(page->state().exposurePreview);
  EXPECT_EQ(platform::Preferences::instance().getBool("vf_exposurePreview"), true);
  for (const auto& c : cases) {
    // Sets both values in each case, so nothing is left over from the one before.
    page->update([&](ViewfinderPageState& state) {
      state.exposureIso = c.iso;
      state.exposureShutter = c.shutter;
    });
    const QColor veiled = centre();
    const int change = veiled.lightness() - plain.lightness();
    if (c.lighter > 0) EXPECT_GT(change, 20) << c.name;
    if (c.lighter < 0) EXPECT_LT(change, -5) << c.name;
    if (c.lighter == 0) EXPECT_EQ(change, 0) << c.name;
    if (c.lighter > 0) snapshot("viewfinder_exposure_veil_plus3");
    if (c.lighter < 0) snapshot("viewfinder_exposure_veil_minus3");
  }
  // The same control name switches the preview off again, since it toggles.
  applyControl(*page, "exposurePreview");
  EXPECT_FALSE(page->state().exposurePreview);
  EXPECT_EQ(platform::Preferences::instance().getBool("vf_exposurePreview"), false);
  // The last case left the shutter at 0.008 s, so ISO 800 would again give +3 EV and a visible
  // veil if the preview were still on.
  page->update([](ViewfinderPageState& state) { state.exposureIso = 800; });
  EXPECT_EQ(centre(), plain) << "no veil while the preview is off";
}

TEST_F(ViewfinderControlActionsTest, TheExposureSheetStoresTheChosenApertureShutterAndIso) {
  openPage(std::nullopt);
  applyControl(*page, "exposureDetails");
  relayout();
  auto* sheet = shown<ExposureSheet>("viewfinderExposureSheet");
  ASSERT_NE(sheet, nullptr);
  snapshot("viewfinder_exposure_sheet");
  chip(sheet->isoChips(), "25600")->click();
  chip(sheet->shutterChips(), "1/60")->click();
  chip(sheet->apertureChips(), "f/1.2")->click();
  relayout();
  EXPECT_EQ(page->state().exposureIso, 25600);
  EXPECT_EQ(platform::Preferences::instance().getInt("vf_exposureIso"), 25600);
  EXPECT_NEAR(page->state().exposureShutter, 1.0 / 60, 1e-12);
  EXPECT_NEAR(platform::Preferences::instance().getDouble("vf_exposureShutter").value_or(0), 1.0 / 60, 1e-12);
  EXPECT_NEAR(common::exposureAperture().value(), 1.2, 1e-9);
  EXPECT_TRUE(chip(sheet->apertureChips(), "f/1.2")->isChecked()) << "1.2 is on the third-stop ladder";
  // The chosen values lie far above the limit: ISO 25600 adds 8 EV, 1/60 s about 1.06 and f/1.2
  // about 5.47, some 14.5 EV in all, and the result is held at 6.
  EXPECT_NEAR(currentExposure(*page).relativeEv, 6, 1e-9) << "clamped";
}

TEST_F(ViewfinderControlActionsTest, TheSunImageSheetOffersTheCodedSourcesAndStoresTheChoice) {
  // Supplies a fixed catalogue to the port, so the rows don't depend on a real image source. LASCO
  // C2 has no code and must therefore be missing from the sheet.
  const orvane::testing::ScopedPortFill fill(skySunImagePort, [](SkySunImagePort& port) {
    port.sunImageCatalogue = [] {
      return SunImageCatalogue{.channels = {{"HMIIC", "Sunspots"}, {std::nullopt, "LASCO C2"}, {"0304", "AIA 304"}},
                               .gongHalpha = {"GONGHA", "H-alpha"},
                               .gongHalphaTinted = {"GONGHACOLOR", "H-alpha (Colorized)"}};
    };
  });
  openPage(std::nullopt);
  // This code isn't in the catalogue, so the sheet has to fall back to the default row instead of
  // selecting nothing.
  viewfinderSettingValues().sunImageType.setValue("OLDCHANNEL");
  applyControl(*page, "sunImage");
  relayout();
  common::SingleChoiceSheet* sheet = shown<common::SingleChoiceSheet>();
  ASSERT_NE(sheet, nullptr);
  // The two H-alpha images stand between Sunspots and the remaining channel. Here the ids match
  // the rows: the default is 0 and the tinted H-alpha is 3.
  EXPECT_EQ(choiceRows(*sheet), (std::vector<std::string>{"Default (disk / photo)", "Sunspots", "H-alpha",
                                                          "H-alpha (Colorized)", "AIA 304"}));
  EXPECT_EQ(sheet->params().selectedId, 0) << "a code no source offers";
  snapshot("viewfinder_sun_image_sheet");
  sheet->params().onSelect(3);
  relayout();
  EXPECT_EQ(platform::Preferences::instance().getString("vf_sunImageType"), "GONGHACOLOR");
  EXPECT_EQ(shown<common::SingleChoiceSheet>(), nullptr) << "the sheet closed";

  applyControl(*page, "sunImage");
  relayout();
  sheet = shown<common::SingleChoiceSheet>();
  ASSERT_NE(sheet, nullptr);
  EXPECT_EQ(sheet->params().selectedId, 3);
  // The default is stored as the absence of the key, not as a code of its own.
  sheet->params().onSelect(0);
  relayout();
  EXPECT_FALSE(platform::Preferences::instance().containsKey("vf_sunImageType")) << "Default removes the choice";
}

TEST_F(ViewfinderControlActionsTest, TheTerrainModePickerShowsFlatteningOverImageryAndSetsTheThreeSwitches) {
  openPage(std::nullopt);
  // Turns on all three switches at once, a state that fits more than one row, to see which row the
  // picker selects.
  page->update([](ViewfinderPageState& state) {
    state.showTerrain = true;
    state.flattenTerrain = true;
    state.showSatellite = true;
  });
  int refreshes = 0;
  applyControl(*page, "terrainMode", [&] { ++refreshes; });
  relayout();
  common::SingleChoiceSheet* sheet = shown<common::SingleChoiceSheet>();
  ASSERT_NE(sheet, nullptr);
  EXPECT_EQ(sheet->params().title, "Terrain");
  EXPECT_EQ(choiceRows(*sheet),
            (std::vector<std::string>{"Off", "Flat surface", "Terrain relief", "Satellite imagery"}));
  // The ids don't follow the rows: 3 is the flat surface, although that is the second row, and 1
  // is the terrain relief chosen below.
  EXPECT_EQ(sheet->params().selectedId, 3) << "flattening wins over imagery";
  sheet->params().onSelect(1);
  relayout();
  EXPECT_EQ(refreshes, 1) << "the asking settings sheet refreshes";
  EXPECT_EQ(shown<common::SingleChoiceSheet>(), nullptr) << "the picker closed";
  const ViewfinderPageState& state = page->state();
  // Relief means terrain on with the other two switches off, so the choice has to clear both flags
  // that were set at the start.
  EXPECT_TRUE(state.showTerrain);
  EXPECT_FALSE(state.flattenTerrain);
  EXPECT_FALSE(state.showSatellite);
  const platform::Preferences& prefs = platform::Preferences::instance();
  EXPECT_EQ(prefs.getBool("vf_showTerrain"), true);
  EXPECT_EQ(prefs.getBool("vf_flattenTerrain"), false);
  EXPECT_EQ(prefs.getBool("vf_showSatellite"), false);

  // Without an asking sheet the picker still applies the choice.
  platform::runDetached(showTerrainModePicker(page));
  relayout();
  sheet = shown<common::SingleChoiceSheet>();
  ASSERT_NE(sheet, nullptr);
  // The new picker works out its selection from the page's switches, which now describe plain
  // relief.
  EXPECT_EQ(sheet->params().selectedId, 1);
  sheet->params().onSelect(0);
  relayout();
  EXPECT_FALSE(page->state().showTerrain);
  // Still 1, because the second picker was opened without a callback and the first one's must not
  // be called again.
  EXPECT_EQ(refreshes, 1);
}

TEST_F(ViewfinderControlActionsTest, TheElevationSourcePickerNeverOffersEsriAndChangesTheSource) {
  openPage(std::nullopt);
  // Sets the one source that the picker leaves out, to show that being current doesn't bring it
  // into the list.
  geodata::setCurrentTerrainDemSource(geodata::TerrainDemSource::esriTerrain3d);
  int refreshes = 0;
  applyControl(*page, "elevationSource", [&] { ++refreshes; });
  relayout();
  common::SingleChoiceSheet* sheet = shown<common::SingleChoiceSheet>();
  ASSERT_NE(sheet, nullptr);
  EXPECT_EQ(sheet->params().title, "Elevation source");
  EXPECT_EQ(choiceRows(*sheet), (std::vector<std::string>{"Srtm90", "Copernicus30", "TerrariumTile"}))
      << "not even while Esri Terrain3D is the setting";
  // The id is taken from the second row's option, so the test doesn't rely on how the sources are
  // numbered.
  const std::int64_t copernicus = sheet->params().options[1].id;
  sheet->params().onSelect(copernicus);
  relayout();
  EXPECT_EQ(geodata::currentTerrainDemSource(), geodata::TerrainDemSource::copernicus);
  EXPECT_EQ(platform::Preferences::instance().getString("vf_demSource"), "copernicus");
  EXPECT_EQ(refreshes, 1);
  EXPECT_EQ(shown<common::SingleChoiceSheet>(), nullptr);

  applyControl(*page, "elevationSource", [&] { ++refreshes; });
  relayout();
  sheet = shown<common::SingleChoiceSheet>();
  ASSERT_NE(sheet, nullptr);
  EXPECT_EQ(sheet->params().selectedId, copernicus) << "the current source is selected";
}

TEST_F(ViewfinderControlActionsTest, TogglingTheSceneDotTwiceWritesOffThenSmall) {
  openPage(std::nullopt);
  // The toggle's result depends on where it starts, so the expected off and then small hold only
  // from small.
  ASSERT_EQ(page->state().sceneDotMode, SceneDotMode::small);
  applyControl(*page, "sceneDot");
  EXPECT_EQ(page->state().sceneDotMode, SceneDotMode::off);
  EXPECT_EQ(platform::Preferences::instance().getString("vf_sceneDotMode"), "off");
  applyControl(*page, "sceneDot");
  EXPECT_EQ(page->state().sceneDotMode, SceneDotMode::small);
  EXPECT_EQ(platform::Preferences::instance().getString("vf_sceneDotMode"), "small");
  // The mode is kept in three places, the page state, the preference and this shared value, and
  // they must agree after a toggle.
  EXPECT_EQ(viewfinderSettingValues().sceneDotMode.value(), SceneDotMode::small) << "the value new pages take";
}

}  // namespace
}  // namespace orvane::viewfinder
